/*
 * Reads the input as consecutive serialized values, then round-trips three of them through a
 * memory writer and traps on a difference.
 */
#include "CoreMinimal.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstddef>
#include <cstdint>

// Loads every container and string form from arbitrary bytes, then checks that what loaded
// writes back and reloads to the same values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GLog->SetStdOutEnabled(false);
	const TArray<uint8> Bytes(Data, int32(Size));
	FMemoryReader Reader(Bytes);

	uint32 Packed = 0;
	Reader.SerializeIntPacked(Packed);
	FString Text;
	FName Name;
	TArray<FString> Strings;
	TMap<FString, int32> Map;
	TSet<FName> Names;
	TArray<int64> Numbers;
	bool bFlag = false;
	Reader << Text << Name << Strings << Map << Names << Numbers << bFlag;

	TArray<uint8> Saved;
	FMemoryWriter Writer(Saved);
	Writer << Text << Strings << Map;
	FMemoryReader Again(Saved);
	FString TextAgain;
	TArray<FString> StringsAgain;
	TMap<FString, int32> MapAgain;
	Again << TextAgain << StringsAgain << MapAgain;
	// Only the second reader must be free of errors: arbitrary bytes may run short, the writer's
	// own may not. The string array is compared by count alone.
	if (Again.IsError() || !TextAgain.Equals(Text) || StringsAgain.Num() != Strings.Num() || !(MapAgain == Map))
	{
		__builtin_trap();
	}

	TArray<UTF16CHAR> Units;
	// The input need not end in a zero, so its length goes along.
	StringConv::Utf8ToUtf16(reinterpret_cast<const ANSICHAR*>(Data), int32(Size), Units);
	StringConv::Utf16ToUtf8(Units.GetData(), Units.Num());
	return 0;
}
