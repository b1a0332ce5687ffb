/* The authoring program's "BINARY" resources that its builds write out. Read by the resource
   compiler too: only #defines here. */
#pragma once

#define RUNTIME_IMAGE_RESOURCE 222          /* the runtime program */
#define PACKED_RUNTIME_IMAGE_RESOURCE 223   /* the runtime program, packed */
#define PROGRAM_ICON_RESOURCE 182           /* the icon file the runtime program carries */
#define SETUP_STUB_RESOURCE 167             /* the installer stub */
#define WORKING_DIALOG_RESOURCE 171         /* the "Working..." dialog */
#define WORKING_PROGRESS_CONTROL 1031       /* its progress bar */
