// The test run of the open project inside the authoring program (F5): the main frame hides,
// the project runs on the test-run engine (theRunEngine) through the runtime's own code, and
// the frame shows again. The run itself plugs in here; until then F5 saves the project and
// runs nothing.
#include "authoring/shell/ztx_app.h"

bool CZtxApp::RunProjectTest()
{
    return false;
}
