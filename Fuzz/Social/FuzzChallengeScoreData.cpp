#include "Game/Social/SocialChallengeScore.h"

#include <cstddef>
#include <cstdint>

/*
 * The run record of another player's leaderboard entry, as its attachment's bytes arrive. An
 * accepted record written again gives back exactly the bytes read; a refused one leaves the
 * target record as it was.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 4096)
	{
		return 0;
	}
	const TArray<uint8> Bytes(Data, int32(Size));
	FSocialChallengeScoreData Target;
	Target.TTPhase = 7;
	const FSocialChallengeScoreData Before = Target;
	if (!FSocialChallengeScoreData::ReadFromBytes(Bytes, Target))
	{
		if (!(Target == Before))
		{
			__builtin_trap();
		}
		return 0;
	}
	if (Target.WriteToBytes() != Bytes)
	{
		__builtin_trap();
	}
	return 0;
}
