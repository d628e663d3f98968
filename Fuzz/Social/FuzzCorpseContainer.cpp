#include "Game/Social/SocialCorpseScore.h"
#include "Misc/Base64.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/*
 * A fetched corpse object's data field as it arrives: Base64 text of a compression container of
 * the corpse stream, read with the replays as the fit request reads it. A refused object leaves
 * the container as it was; an accepted one holds at most 64 corpses and writes back into a
 * container that reads to the same corpses.
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 256 * 1024)
	{
		return 0;
	}
	const FString Text(std::string_view(reinterpret_cast<const char*>(Data), Size));
	TArray<uint8> Bytes;
	if (!FBase64::Decode(Text, Bytes))
	{
		Bytes = TArray<uint8>(Data, static_cast<int32>(Size));
	}
	FSocialCorpseScore Score;
	Score.Corpses.AddDefaulted(1);
	if (!Score.SetSerializedData(true, Bytes, false))
	{
		if (Score.Corpses.Num() != 1)
		{
			__builtin_trap();
		}
		return 0;
	}
	if (Score.Corpses.Num() > FSocialCorpseScore::MaxCorpses)
	{
		__builtin_trap();
	}
	FSocialCorpseScore Again;
	if (!Again.SetSerializedData(true, Score.GetSerializedData(true), false) || Again.Corpses != Score.Corpses)
	{
		__builtin_trap();
	}
	return 0;
}
