// The images of the project tree's panes, in the order of the tree's image list.
#pragma once

enum TreeImage {
    TreeImageFolder = 0,       // roots, kind folders, dialogs and objects of the events pane
    TreeImageFile = 1,         // files, dialogs of the resources pane, objects, empty events
    TreeImageObjectCode = 2,   // an object of the events pane with code in one of its events
    TreeImageDebug = 3,        // an event in debug mode
    TreeImageEventCode = 4,    // an event with instructions
};
