// The audio CD on a stand-in for the system's media control interface (this machine has no CD
// drive): track arithmetic, time formats and the CdPlayer actions' hundredths of a second.
#include "runtime/services/cd_audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/actions/cdplayer_actions.h"
#include "tests/engine/program_builder.h"

using namespace program;

namespace {

// A disc of three tracks. Times answer in the device's current format: milliseconds, or for
// track lengths in the tracks/minutes/seconds/frames format, minutes in the lowest byte.
struct FakeDrive {
    static constexpr DWORD TrackStarts[] = {2000, 182000, 363500};
    static constexpr DWORD DiscLength = 600000;

    DWORD timeFormat = MCI_FORMAT_MILLISECONDS;
    DWORD position = 62345;  // 1 minute 2.345 seconds into the disc: in track 1
    bool refusePlay = false;
    bool open = false;
    DWORD openFlags = 0;
    struct Play {
        DWORD from, to, flags;
    };
    std::vector<Play> plays;
    std::vector<UINT> commands;

    MCIERROR Send(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters)
    {
        commands.push_back(message);
        if (message == MCI_OPEN) {
            auto* open_ = reinterpret_cast<MCI_OPEN_PARMSA*>(parameters);
            openFlags = static_cast<DWORD>(flags);
            const bool cd = flags & MCI_OPEN_TYPE_ID
                                ? reinterpret_cast<DWORD_PTR>(open_->lpstrDeviceType) == MCI_DEVTYPE_CD_AUDIO
                                : std::string(open_->lpstrDeviceType) == "cdaudio";
            if (!cd) return MCIERR_INVALID_DEVICE_NAME;
            open_->wDeviceID = 5;
            open = true;
            return 0;
        }
        if (device != 5 || !open) return MCIERR_INVALID_DEVICE_ID;
        switch (message) {
        case MCI_SET:
            if (flags & MCI_SET_TIME_FORMAT) timeFormat = reinterpret_cast<MCI_SET_PARMS*>(parameters)->dwTimeFormat;
            return 0;
        case MCI_STATUS: return Status(flags, *reinterpret_cast<MCI_STATUS_PARMS*>(parameters));
        case MCI_PLAY: {
            if (refusePlay) return MCIERR_OUTOFRANGE;
            auto* play = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
            plays.push_back({play->dwFrom, play->dwTo, static_cast<DWORD>(flags)});
            return 0;
        }
        case MCI_INFO: {
            auto* info = reinterpret_cast<MCI_INFO_PARMSA*>(parameters);
            const std::string product = flags == MCI_INFO_PRODUCT ? "Stand-in CD drive" : "";
            if (product.empty()) return MCIERR_UNRECOGNIZED_KEYWORD;
            if (product.size() >= info->dwRetSize) return MCIERR_PARAM_OVERFLOW;
            strcpy(info->lpstrReturn, product.c_str());
            return 0;
        }
        case MCI_CLOSE: open = false; return 0;
        default: return 0;
        }
    }

    DWORD TrackLength(DWORD track) const
    {
        return (track < 3 ? TrackStarts[track] : DiscLength) - TrackStarts[track - 1];
    }

    MCIERROR Status(DWORD_PTR flags, MCI_STATUS_PARMS& status) const
    {
        bool byTrack = flags & MCI_TRACK;
        if (byTrack && (status.dwTrack < 1 || status.dwTrack > 3)) return MCIERR_OUTOFRANGE;
        switch (status.dwItem) {
        case MCI_STATUS_TIME_FORMAT: status.dwReturn = timeFormat; return 0;
        case MCI_STATUS_MODE: status.dwReturn = plays.empty() ? MCI_MODE_STOP : MCI_MODE_PLAY; return 0;
        case MCI_STATUS_NUMBER_OF_TRACKS: status.dwReturn = 3; return 0;
        case MCI_STATUS_CURRENT_TRACK: status.dwReturn = 1; return 0;
        case MCI_STATUS_POSITION: status.dwReturn = byTrack ? TrackStarts[status.dwTrack - 1] : position; return 0;
        case MCI_STATUS_LENGTH: {
            if (!byTrack) {
                status.dwReturn = DiscLength;
                return 0;
            }
            DWORD ms = TrackLength(static_cast<DWORD>(status.dwTrack));
            status.dwReturn = timeFormat == MCI_FORMAT_TMSF ? MCI_MAKE_MSF(ms / 60000, ms / 1000 % 60, ms % 1000 * 75 / 1000) : ms;
            return 0;
        }
        default: return MCIERR_UNSUPPORTED_FUNCTION;
        }
    }
};

CMciDevice::Sender SenderOf(FakeDrive& drive)
{
    return [&drive](MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
        return drive.Send(device, message, flags, parameters);
    };
}

std::unique_ptr<CCdAudio> OpenedCd(FakeDrive& drive)
{
    auto cd = std::make_unique<CCdAudio>(SenderOf(drive));
    EXPECT_EQ(cd->Open(false), 0u);
    EXPECT_EQ(cd->SetTimeFormat(MCI_FORMAT_MILLISECONDS), 0u);
    return cd;
}

}  // namespace

TEST(CdAudio, PlayTrackPlaysTheWholeTrackInTrackTimeAndKeepsTheTimeFormat)
{
    FakeDrive drive;
    auto cd = OpenedCd(drive);
    ASSERT_EQ(cd->PlayTrack(2, true), 0u);
    ASSERT_EQ(drive.plays.size(), 1u);
    DWORD length = MCI_MAKE_MSF(3, 1, 37);  // 181.5 s
    EXPECT_EQ(drive.plays[0].from, 2u);
    EXPECT_EQ(drive.plays[0].to, length << 8 | 2);
    EXPECT_EQ(drive.plays[0].flags, static_cast<DWORD>(MCI_FROM | MCI_TO | MCI_NOTIFY));
    EXPECT_EQ(drive.timeFormat, static_cast<DWORD>(MCI_FORMAT_MILLISECONDS));

    drive.refusePlay = true;  // a track the disc does not have
    EXPECT_NE(cd->PlayTrack(9, false), 0u);
    EXPECT_EQ(drive.timeFormat, static_cast<DWORD>(MCI_FORMAT_MILLISECONDS));
    EXPECT_EQ(cd->GetLength(), FakeDrive::DiscLength);
}

TEST(CdAudio, ADeviceThatDidNotOpenAnswersZero)
{
    FakeDrive drive;
    CCdAudio cd([](MCIDEVICEID, UINT message, DWORD_PTR, DWORD_PTR) -> MCIERROR {
        return message == MCI_OPEN ? MCIERR_DEVICE_OPEN : MCIERR_INVALID_DEVICE_ID;
    });
    EXPECT_NE(cd.Open(false), 0u);
    EXPECT_EQ(cd.GetTrackCount(), 0u);
    EXPECT_EQ(cd.LastError(), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
}

// Opened by its type's name, the device takes the later commands as by its id; its mode
// follows the play, and its product name fits or is not given at all.
TEST(CdAudio, OpensByTypeNameAndTellsItsModeAndProduct)
{
    FakeDrive drive;
    CCdAudio cd(SenderOf(drive));
    EXPECT_EQ(cd.OpenByType("videodisc", false), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_NAME));
    ASSERT_EQ(cd.OpenByType("cdaudio", true), 0u);
    EXPECT_EQ(drive.openFlags, static_cast<DWORD>(MCI_OPEN_TYPE | MCI_WAIT | MCI_OPEN_SHAREABLE));
    EXPECT_EQ(cd.GetMode(), static_cast<DWORD>(MCI_MODE_STOP));
    ASSERT_EQ(cd.Play(0, 1000, false), 0u);
    EXPECT_EQ(cd.GetMode(), static_cast<DWORD>(MCI_MODE_PLAY));

    struct Case {
        DWORD flags;
        DWORD size;
        MCIERROR error;
        const char* text;
    };
    const Case cases[] = {
        {MCI_INFO_PRODUCT, 64, 0, "Stand-in CD drive"},
        {MCI_INFO_PRODUCT, 8, MCIERR_PARAM_OVERFLOW, ""},
        {MCI_INFO_MEDIA_IDENTITY, 64, MCIERR_UNRECOGNIZED_KEYWORD, ""},
    };
    for (const Case& c : cases) {
        char text[64];
        memset(text, 'x', sizeof text);
        EXPECT_EQ(cd.GetInfo(c.flags, text, c.size), c.error) << c.size;
        EXPECT_STREQ(text, c.text) << c.size;
    }
}

// This machine has no CD drive: the system's own CD device does not open, and what is asked of
// it answers as on any computer without one. A device it has, the wave audio device on the
// session's null sound card, opens by its name, is stopped and names its product.
TEST(CdAudio, OnTheSystemWithoutADriveTheCdAnswersNothingAndAPresentDeviceAnswers)
{
    CCdAudio cd;
    EXPECT_NE(cd.OpenByType("cdaudio", false), 0u);
    EXPECT_NE(cd.Open(false), 0u);
    EXPECT_EQ(cd.GetMode(), 0u);
    char text[128] = "untouched";
    EXPECT_NE(cd.GetInfo(MCI_INFO_PRODUCT, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");

    CMciDevice wave;
    ASSERT_EQ(wave.OpenByType("waveaudio", false), 0u);
    EXPECT_EQ(wave.GetMode(), static_cast<DWORD>(MCI_MODE_STOP));
    EXPECT_EQ(wave.GetInfo(MCI_INFO_PRODUCT, text, sizeof text), 0u);
    EXPECT_STRNE(text, "");
    EXPECT_EQ(wave.Close(), 0u);
}

TEST(CdAudio, TheCdPlayerAnswersInHundredthsOfASecond)
{
    Program p;
    Obj cdObject = p.Add(TypeCdPlayer);
    FakeDrive drive;
    p.Object(cdObject)->m_pCdAudio = OpenedCd(drive);
    struct Case {
        int action;
        std::vector<std::string> parameters;
        const char* answer;
    };
    const Case cases[] = {
        {3, {}, "6234"},          // position: 62.345 s
        {4, {}, "1"},             // current track
        {5, {}, "6034"},          // into track 1, which starts at 2 s
        {6, {}, "60000"},         // disc length
        {7, {}, "3"},             // tracks
        {8, {"2"}, "18150"},      // length of track 2
        {9, {"3"}, "36350"},      // start of track 3
        {9, {"7"}, "0"},          // no such track
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.Evaluate(cdObject(c.action, c.parameters)), c.answer) << c.action;

    p.Run({cdObject(13, {"500", "0"}), cdObject(13, {"0", "1000"})});
    ASSERT_EQ(drive.plays.size(), 2u);
    EXPECT_EQ(drive.plays[0].from, 5000u);
    EXPECT_EQ(drive.plays[0].to, FakeDrive::DiscLength);  // to the end of the disc
    EXPECT_EQ(drive.plays[1].from, 0u);
    EXPECT_EQ(drive.plays[1].to, 10000u);

    Obj none = p.Add(TypeCdPlayer);  // not opened: every answer is 0
    for (int action : {3, 4, 5, 6, 7})
        EXPECT_EQ(p.Evaluate(none(action)), "0") << action;
}
