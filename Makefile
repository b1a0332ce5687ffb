# make run   builds everything and starts the authoring program under Wine on your display
#            (ARGS='...' are passed to it, e.g. ARGS='/build "Z:\\work\\demo.ztx"')
# make test  builds everything (both targets) and runs every test under Wine on a private display
BUILD ?= build

.PHONY: all setup build test run clean
all: build

setup:
	tools/setup $(BUILD)

build: setup
	tools/build $(BUILD)

test: build
	tools/wine-session $(BUILD) -- ctest --test-dir $(BUILD)/x86_64 --output-on-failure -j4

run: build
	tools/run-main $(BUILD) $(ARGS)

clean:
	rm -rf $(BUILD)/x86_64 $(BUILD)/i686
