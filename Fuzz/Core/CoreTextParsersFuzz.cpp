// Feeds arbitrary text to Core's parsers of outside input: ini files, command lines, console
// input, dates, durations, GUIDs and file text decoding.
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/OutputDeviceNull.h"
#include "Misc/Parse.h"
#include "Misc/Timespan.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Decoded;
	FFileHelper::BufferToString(Decoded, Data, (int32)Size);

	// Text up to the first zero, as the parsers see it.
	const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Text(Bytes.c_str());
	const TCHAR* Stream = *Text;

	FConfigFile Config;
	Config.CombineFromBuffer(Text);
	TArray<FString> Sections;
	Config.GetSectionNames(Sections);

	FString Value;
	int32 Int = 0;
	float Float = 0.f;
	bool bBool = false;
	FParse::Value(Stream, TEXT("Key="), Value);
	FParse::Value(Stream, TEXT("-Key="), Int);
	FParse::Value(Stream, TEXT("K="), Float);
	FParse::Bool(Stream, TEXT("B="), bBool);
	FParse::Param(Stream, TEXT("flag"));
	const TCHAR* Cursor = Stream;
	while (FParse::Token(Cursor, Value, true))
	{
	}
	Cursor = Stream;
	while (FParse::Line(&Cursor, Value))
	{
	}

	FDateTime Date;
	FDateTime::ParseIso8601(Stream, Date);
	FDateTime::Parse(Text, Date);
	FTimespan Span;
	FTimespan::Parse(Text, Span);
	FGuid Guid;
	FGuid::Parse(Text, Guid);

	static FAutoConsoleVariable FuzzVariable(TEXT("Fuzz.Value"), 0, TEXT(""));
	FOutputDeviceNull Null;
	FString Line = TEXT("Fuzz.Value ");
	Line += Text;
	IConsoleManager::Get().ProcessUserConsoleInput(*Line, Null, nullptr);
	return 0;
}
