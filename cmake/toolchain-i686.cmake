# Compiled only: this kernel cannot run 32-bit programs, the build keeps the code 32-bit clean.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZTX_TARGET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-common.cmake)
