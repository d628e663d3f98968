// The run's command-line options: how many runs, how many biomes, the players' health (a co-op
// client's player's apart), how long a co-op client looks for its host's session. A value
// the run cannot take is refused before the run starts, with one line naming the option.
#include "Game/Debug/RunReferee.h"

#include "Misc/Parse.h"

namespace RunRefereeOptions
{
	// More runs or a larger health than this is a typing slip, not a run anyone waits for.
	constexpr int32 MaxRuns = 100;
	constexpr double MaxPlayerHealth = 1000000.0;
	// A client that finds its host's session waits this long unless told otherwise, at most the
	// longest a person would wait for it.
	constexpr int32 DefaultFindSessionSeconds = 60;
	constexpr int32 MaxFindSessionSeconds = 600;

	bool IsWholeNumber(const FString& Text)
	{
		int32 Start = Text.StartsWith(TEXT("-")) || Text.StartsWith(TEXT("+")) ? 1 : 0;
		if (Text.Len() <= Start || Text.Len() - Start > 9)
		{
			return false;
		}
		for (; Start < Text.Len(); ++Start)
		{
			if (!FChar::IsDigit(Text[Start]))
			{
				return false;
			}
		}
		return true;
	}

	// A whole number From..To for the option, when it is given; false with the reason otherwise.
	bool ReadCount(const TCHAR* CommandLine, const TCHAR* Option, int32 From, int32 To, int32& InOutValue, FString& OutError)
	{
		FString Text;
		if (!FParse::Value(CommandLine, *FString::Printf(TEXT("-%s="), Option), Text))
		{
			return true;
		}
		const int32 Value = IsWholeNumber(Text) ? FCString::Atoi(*Text) : From - 1;
		if (Value < From || Value > To)
		{
			OutError = FString::Printf(TEXT("-%s=%s refused: give a whole number from %d to %d; the run does not start"), Option, *Text, From, To);
			return false;
		}
		InOutValue = Value;
		return true;
	}

	// A number of health above 0 for the option, when it is given; false with the reason otherwise.
	bool ReadHealth(const TCHAR* CommandLine, const TCHAR* Option, float& InOutValue, FString& OutError)
	{
		FString Text;
		if (!FParse::Value(CommandLine, *FString::Printf(TEXT("-%s="), Option), Text))
		{
			return true;
		}
		const double Value = Text.IsNumeric() ? FCString::Atod(*Text) : -1.0;
		if (!FMath::IsFinite(Value) || Value <= 0.0 || Value > MaxPlayerHealth)
		{
			OutError = FString::Printf(TEXT("-%s=%s refused: give a number of health above 0 and at most %.0f; the run does not start"), Option, *Text, MaxPlayerHealth);
			return false;
		}
		InOutValue = static_cast<float>(Value);
		return true;
	}
}

bool ARunReferee::ParseRunOptions(const TCHAR* CommandLine, int32 BiomesInContent, FRunOptions& OutOptions, FString& OutError)
{
	using namespace RunRefereeOptions;
	OutOptions = FRunOptions();
	OutOptions.Biomes = FMath::Min(OutOptions.Biomes, FMath::Max(1, BiomesInContent));
	if (!ReadCount(CommandLine, TEXT("Runs"), 1, MaxRuns, OutOptions.Runs, OutError)
		|| !ReadCount(CommandLine, TEXT("RunBiomes"), 1, FMath::Max(1, BiomesInContent), OutOptions.Biomes, OutError))
	{
		return false;
	}
	if (!ReadHealth(CommandLine, TEXT("PlayerHealth"), OutOptions.PlayerHealth, OutError)
		|| !ReadHealth(CommandLine, TEXT("ClientHealth"), OutOptions.ClientHealth, OutError))
	{
		return false;
	}
	return ReadFindSession(CommandLine, OutOptions, OutError);
}

bool ARunReferee::ReadFindSession(const TCHAR* CommandLine, FRunOptions& InOutOptions, FString& OutError)
{
	using namespace RunRefereeOptions;
	// "-RunFindSession" waits the default time, "-RunFindSession=S" S seconds.
	int32 Seconds = FParse::Param(CommandLine, TEXT("RunFindSession")) ? DefaultFindSessionSeconds : 0;
	if (!ReadCount(CommandLine, TEXT("RunFindSession"), 1, MaxFindSessionSeconds, Seconds, OutError))
	{
		return false;
	}
	InOutOptions.FindSessionSeconds = Seconds;
	return true;
}
