/* Texts that the runtime program's version block carries in place of the author and the
   application name; the authoring program's build finds them in the program it writes and puts
   the project's names there. Each text is as long as the longest name it can take (32, 32 and
   50 characters), so the block keeps its size. Read by the resource compiler too: only
   #defines here. */
#pragma once

#define ZTX_PLACEHOLDER_COMPANY "DEFINE_CO-----------------------"
#define ZTX_PLACEHOLDER_DESCRIPTION "DEFINE_APP----------------------"
#define ZTX_PLACEHOLDER_COPYRIGHT "DEFINE_COPY---------------------------------------"
