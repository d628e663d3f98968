// "Quillark.Tweakable <name> <value>": a cheat that sets a registered switch or number while the
// game runs (the tweakables file is read only at start). A number outside the tweakable's range
// is held to it, as the file's would be; other kinds of tweakable are not set from here. Works
// only once cheats are on ("EnableCheats").
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"
#include "ZRNTweakableRegistry.h"

DEFINE_LOG_CATEGORY_STATIC(LogTweakableCommand, Log, All);

namespace
{
	bool ParseBool(const FString& Text, bool& OutValue)
	{
		if (Text.Equals(TEXT("true"), ESearchCase::IgnoreCase) || Text == TEXT("1"))
		{
			OutValue = true;
			return true;
		}
		if (Text.Equals(TEXT("false"), ESearchCase::IgnoreCase) || Text == TEXT("0"))
		{
			OutValue = false;
			return true;
		}
		return false;
	}

	// The value as it was set, or the reason it was not.
	bool Apply(FZRNTweakable& Tweakable, const FString& Text, FString& OutResult)
	{
		switch (Tweakable.Type)
		{
		case EZRNTweakableType::Bool:
		{
			bool Value = false;
			if (!ParseBool(Text, Value))
			{
				OutResult = TEXT("is a switch: give true or false");
				return false;
			}
			*static_cast<bool*>(Tweakable.Value) = Value;
			OutResult = Value ? TEXT("true") : TEXT("false");
			return true;
		}
		case EZRNTweakableType::Int:
		{
			int32 Value = 0;
			if (!LexTryParseString(Value, *Text))
			{
				OutResult = TEXT("is a whole number");
				return false;
			}
			Value = FMath::Clamp(Value, int32(Tweakable.RangeMin), int32(Tweakable.RangeMax));
			*static_cast<int32*>(Tweakable.Value) = Value;
			OutResult = FString::Printf(TEXT("%d"), Value);
			return true;
		}
		case EZRNTweakableType::Float:
		{
			float Value = 0.f;
			if (!LexTryParseString(Value, *Text) || !FMath::IsFinite(Value))
			{
				OutResult = TEXT("is a number");
				return false;
			}
			Value = FMath::Clamp(Value, Tweakable.RangeMin, Tweakable.RangeMax);
			*static_cast<float*>(Tweakable.Value) = Value;
			OutResult = FString::Printf(TEXT("%g"), Value);
			return true;
		}
		default:
			OutResult = TEXT("is not a switch or a number");
			return false;
		}
	}

	void SetTweakable(const TArray<FString>& Args, UWorld* World)
	{
		const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
		if (Controller == nullptr || Controller->CheatManager == nullptr)
		{
			UE_LOG(LogTweakableCommand, Warning, TEXT("Quillark.Tweakable: cheats are off (EnableCheats first)"));
			return;
		}
		if (Args.Num() != 2)
		{
			UE_LOG(LogTweakableCommand, Warning, TEXT("Quillark.Tweakable: give a tweakable's name and its value"));
			return;
		}
		FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Args[0]);
		if (Tweakable == nullptr || Tweakable->Value == nullptr)
		{
			UE_LOG(LogTweakableCommand, Warning, TEXT("Quillark.Tweakable: no tweakable %s"), *Args[0].Left(128));
			return;
		}
		FString Result;
		if (!Apply(*Tweakable, Args[1], Result))
		{
			UE_LOG(LogTweakableCommand, Warning, TEXT("Quillark.Tweakable: %s %s"), *Tweakable->GetName().ToString(), *Result);
			return;
		}
		UE_LOG(LogTweakableCommand, Log, TEXT("Tweakable: %s = %s"), *Tweakable->GetName().ToString(), *Result);
	}

	FAutoConsoleCommandWithWorldAndArgs TweakableCommand(TEXT("Quillark.Tweakable"), TEXT("Sets a registered tweakable: Quillark.Tweakable <name> <value> (cheats only)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SetTweakable), ECVF_Cheat);
}
