// The host's console door to the tool: "WaveGen.Call <actor> <operation>" runs one of an actor's
// lettered tool operations (A_..., B_..., C_..., D_...) and reports the level's state.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "UObject/Function.h"

namespace WaveGenCommands
{
	// Tests the form alone: "B_Step" passes, "B_" and "E_Step" do not. The length comes first so
	// that both characters exist before they are read.
	bool IsToolOperation(const FString& Name)
	{
		return Name.Len() > 2 && Name[1] == TEXT('_') && Name[0] >= TEXT('A') && Name[0] <= TEXT('D');
	}

	// Matches the object name, which can differ from the label shown in the editor.
	AActor* FindActor(UWorld* World, const FString& Name)
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (It->GetName() == Name)
			{
				return *It;
			}
		}
		return nullptr;
	}

	void Report(const AWaveGenLevel& Level, FOutputDevice& Ar)
	{
		const TCHAR* State = TEXT("absent");
		if (const int32 Collapsed = Level.CountCollapsedCells(); Level.GetWave() != nullptr)
		{
			// A pattern of size P fits in G - P + 1 places along an axis, so a 10 x 10 x 4 grid
			// with patterns of 2 has 9 x 9 x 3 = 243 wave cells. The wave is complete when that
			// many have collapsed.
			const FIntVector W = Level.GridDimensions - FIntVector(Level.PatternSize - 1, Level.PatternSize - 1, Level.PatternSize - 1);
			State = Collapsed == W.X * W.Y * W.Z ? TEXT("complete") : TEXT("incomplete");
		}
		Ar.Logf(TEXT("WaveGen: %d patterns, wave %s, %d blocks"), Level.PatternCount, State, Level.GetSpawnedActorCount());
	}

	void Call(const TArray<FString>& Args, UWorld* World, FOutputDevice& Ar)
	{
		if (Args.Num() != 2 || !IsToolOperation(Args[1]))
		{
			Ar.Logf(TEXT("WaveGen.Call: usage: WaveGen.Call <actor> <A_/B_/C_/D_ operation>"));
			return;
		}
		AActor* Actor = FindActor(World, Args[0]);
		UFunction* Function = Actor != nullptr ? Actor->FindFunction(FName(*Args[1])) : nullptr;
		// ProcessEvent below is given no parameter block, so a function with parameters or a
		// return value is refused.
		if (Function == nullptr || Function->ParmsSize != 0)
		{
			Ar.Logf(TEXT("WaveGen.Call: %s has no operation %s"), *Args[0], *Args[1]);
			return;
		}
		Actor->ProcessEvent(Function, nullptr);
		// The report comes after the operation and shows its result; other actors run theirs
		// without one.
		if (const AWaveGenLevel* Level = Cast<AWaveGenLevel>(Actor))
		{
			Report(*Level, Ar);
		}
	}

	FAutoConsoleCommand Command(TEXT("WaveGen.Call"),
		TEXT("Runs a wave-function-collapse tool operation: WaveGen.Call <actor> <operation>, e.g. WaveGen.Call WaveGenLevel B_GenerateAll."),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&Call), ECVF_Cheat);
}
