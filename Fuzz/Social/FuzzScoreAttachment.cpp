#include "Game/Social/CorvainSocialManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/*
 * Another player's leaderboard attachment as its text arrives: Base64 of a compression container
 * of a run record. A refused attachment leaves the record as it was; an accepted one packs again
 * (at the current version) into an attachment that reads back to the same record.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 8192)
	{
		return 0;
	}
	const FString Attachment(std::string_view(reinterpret_cast<const char*>(Data), Size));
	FSocialChallengeScoreData Record;
	Record.TTPhase = 7;
	const FSocialChallengeScoreData Before = Record;
	if (!UCorvainSocialManager::UnpackScoreData(Attachment, Record))
	{
		if (!(Record == Before))
		{
			__builtin_trap();
		}
		return 0;
	}
	// Packing always writes the current layout, so an old record comes back at the new version.
	FSocialChallengeScoreData Again;
	Record.Version = FSocialChallengeScoreData::CurrentVersion;
	if (!UCorvainSocialManager::UnpackScoreData(UCorvainSocialManager::PackScoreData(Record), Again) || !(Again == Record))
	{
		__builtin_trap();
	}
	return 0;
}
