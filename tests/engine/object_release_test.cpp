// Releasing objects and dialogs: what goes, what stays, and which ids become free.
#include <winsock2.h>

#include "framework/window.h"
#include "runtime/engine/runtime_engine.h"

#include <gtest/gtest.h>

TEST(ObjectRelease, RemovingAnObjectClosesUpItsDialog)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    engine.NewObjectRecord(dialog->m_id, TypeTextVar);
    engine.NewObjectRecord(dialog->m_id, TypeTextVar);
    // Two objects were added, so a new dialog already holds 12 of its own; the added ones get ids
    // 12 and 13.
    ASSERT_EQ(dialog->ObjectCount(), 14);

    EXPECT_TRUE(engine.RemoveObject(dialog->m_id, 5));
    EXPECT_EQ(dialog->ObjectCount(), 13);
    // A slot is a position, not an id: the later records move down one place but keep their ids,
    // so slot 5 now holds id 6.
    EXPECT_EQ(dialog->Slot(5)->m_id, 6);
    // Removal goes by id, so the second try fails although slot 5 is occupied again.
    EXPECT_FALSE(engine.RemoveObject(dialog->m_id, 5));
    EXPECT_FALSE(engine.RemoveObject(7, 1));

    EXPECT_TRUE(engine.RemoveObject(dialog->m_id, 12));
    // Ids 5 and 12 are free now, and new records take the lowest free id first, whatever their
    // type.
    EXPECT_EQ(engine.NewObjectRecord(dialog->m_id, TypeEditBox)->m_id, 5);
    EXPECT_EQ(engine.NewObjectRecord(dialog->m_id, TypeEditBox)->m_id, 12);
}

TEST(ObjectRelease, RemovingADialogFreesItsId)
{
    RuntimeEngine engine;
    // The three dialogs get ids 0, 1 and 2.
    for (int i = 0; i < 3; ++i) engine.NewDialogRecord();
    EXPECT_TRUE(engine.RemoveDialog(1));
    EXPECT_FALSE(engine.RemoveDialog(1));
    ASSERT_EQ(engine.DialogCount(), 2);
    // Like the slots of objects, DialogAt goes by position: id 2 has moved to position 1.
    EXPECT_EQ(engine.DialogAt(1)->m_id, 2);
    EXPECT_EQ(engine.NewDialogRecord()->m_id, 1);
}

TEST(ObjectRelease, SocketsOfAServerAreClosed)
{
    WSADATA wsa;
    // Winsock must be started before the first socket call, and it stays up until the handles have
    // been checked below.
    ASSERT_EQ(WSAStartup(0x0101, &wsa), 0);
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    ObjectRecord* server = engine.NewObjectRecord(dialog->m_id, TypeSocketServer);
    // The handles are kept apart from the record, which is gone once the object is removed.
    std::vector<SOCKET> sockets;
    for (int i = 0; i < 4; ++i) sockets.push_back(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    // One handle goes into the record's own field and three into its list, so the removal has to
    // close both kinds.
    server->m_socket = sockets[0];
    for (int i = 1; i < 4; ++i) server->m_handles.push_back(sockets[i]);

    EXPECT_TRUE(engine.RemoveObject(dialog->m_id, server->m_id));
    for (SOCKET s : sockets) {
        EXPECT_EQ(closesocket(s), SOCKET_ERROR);   // already closed
        EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    }
    WSACleanup();
}

TEST(ObjectRelease, UnloadingRestoresTheDefaults)
{
    RuntimeEngine engine;
    engine.NewDialogRecord();
    engine.AppName = "Mine";
    engine.AuthorName = "Me";
    engine.DebugEnabled = 0;
    engine.ExportNames = {"f"};
    engine.ExportParameters = {{"a"}};
    // Unloading has to undo the changes above and also empty the export lists. The next dialog
    // then starts again at id 0.
    EXPECT_TRUE(engine.UnloadProject());
    EXPECT_EQ(engine.DialogCount(), 0);
    EXPECT_EQ(engine.AppName, "ZTX Application");
    EXPECT_EQ(engine.AuthorName, "MyName");
    EXPECT_EQ(engine.InstallFolder, "c:\\Program Files\\ZTX Application\\");
    EXPECT_EQ(engine.StartMenuShortcut, "MyCompany\\ZTX Application");
    EXPECT_EQ(engine.DebugEnabled, 1);
    EXPECT_TRUE(engine.ExportNames.empty());
    EXPECT_TRUE(engine.ExportParameters.empty());
    EXPECT_EQ(engine.NewDialogRecord()->m_id, 0);
}

TEST(ObjectRelease, RemovingADialogLeavesItsWindowToItsProcedure)
{
    RuntimeEngine engine;
    DialogRecord* dialog = engine.NewDialogRecord();
    auto window = std::make_unique<CWindow>();
    ASSERT_TRUE(window->Create(0, "STATIC", "dialog", WS_POPUP, 0, 0, 50, 50, nullptr, 0));
    // The handle is copied first because the window object is moved into the dialog's record on
    // the next line.
    HWND handle = window->GetHwnd();
    dialog->DialogObject()->m_pWindow = std::move(window);

    EXPECT_TRUE(engine.RemoveDialog(dialog->m_id));
    // The native window outlives its record but no longer maps to a CWindow, so the test has to
    // destroy it through the handle.
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(CWindow::FromHandle(handle), nullptr);
    DestroyWindow(handle);
}
