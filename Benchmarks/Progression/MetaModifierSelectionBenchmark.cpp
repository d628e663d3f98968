// The meta-modifier questions a pickup and a curse draw ask: three choices asked of two players
// who hold 30 modifiers each among 1000 definitions (the budget: at most 50 us a call),
// and a curse draw over 500 curses that each name a carrier, 30 of them held (at most 30 us a
// draw, the snapshot of what is held rebuilt each time).
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/MetaModifierSelection.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 SelectionHeldModifiers = 30;
	constexpr int32 SelectionOtherArtefacts = 470;
	constexpr int32 SelectionCurses = 500;

	// Held%d carry the curses Id(470 + %d), Other%d the curses Id%d; every definition has tags
	// and a part of its own, so no rule short-cuts the questions.
	FString SelectionDefinitions()
	{
		FString Text = TEXT("{ \"MetaMods\": { \"Spare\": { \"Type\": \"Special\" }");
		for (int32 Index = 0; Index < SelectionHeldModifiers; ++Index)
		{
			// Ten artefacts fill ten of the fifteen slots; the rest are of another type.
			const TCHAR* Type = Index < 10 ? TEXT("Artefact") : TEXT("Special");
			Text += FString::Printf(TEXT(", \"Held%d\": { \"Type\": \"%s\", \"Part1\": \"P%d\", \"ModTags\": [\"T%d\"], \"ModBlockedTags\": [\"B%d\"], ")
									TEXT("\"CurseId\": \"Id%d\", \"CurseWeight\": 2 }"),
				Index, Type, Index, Index, Index, SelectionOtherArtefacts + Index);
		}
		for (int32 Index = 0; Index < SelectionOtherArtefacts; ++Index)
		{
			Text += FString::Printf(TEXT(", \"Other%d\": { \"Type\": \"Artefact\", \"SpawnWeight\": 1, \"Part1\": \"Q%d\", \"ModTags\": [\"U%d\"], ")
									TEXT("\"ModRequiredTags\": [\"T%d\"], \"CurseId\": \"Id%d\" }"),
				Index, Index, Index, Index % SelectionHeldModifiers, Index);
		}
		Text += TEXT(" }, \"Curses\": { \"Spare\": { \"Type\": \"Special\" }");
		for (int32 Index = 0; Index < SelectionCurses; ++Index)
		{
			Text += FString::Printf(
				TEXT(", \"C%d\": { \"Type\": \"Curse\", \"Part1\": \"Id%d\", \"SpawnWeight\": 1, \"PartType1\": \"Small\", \"PartType2\": \"Small\" }"), Index, Index);
		}
		return Text + TEXT(" } }");
	}

	struct FSelectionScene
	{
		UWorld* World = nullptr;
		TArray<UMetaModifierOwnerComponent*> Owners;
		TSharedPtr<FJsonObject> Definitions;

		FSelectionScene()
		{
			ProcessNewlyLoadedUObjects();
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(SelectionDefinitions()), Definitions);
			LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MetaModifierSelectionBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 PlayerIndex = 0; PlayerIndex < 2; ++PlayerIndex)
			{
				APlayerController* Controller = World->SpawnActor<APlayerController>();
				APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(
					APlayerCharacter::StaticClass(), FVector(300.f * PlayerIndex, 0.f, 0.f), FRotator::ZeroRotator, Params);
				Controller->Possess(Player);
				Owners.Add(Player->GetMetaModifierOwner());
			}
		}

		// The held modifiers are made again after other benchmarks' definitions were loaded.
		void Prepare()
		{
			LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
			for (UMetaModifierOwnerComponent* Owner : Owners)
			{
				Owner->DestroyAllMetaModifiers();
				for (int32 Index = 0; Index < SelectionHeldModifiers; ++Index)
				{
					Owner->SpawnMetaModifier(*FString::Printf(TEXT("Held%d"), Index));
				}
			}
		}
	};

	FSelectionScene& SelectionScene()
	{
		static FSelectionScene Instance;
		Instance.Prepare();
		return Instance;
	}

	void BM_FilterChoicesForPlayers(benchmark::State& State)
	{
		FSelectionScene& S = SelectionScene();
		const TArray<FMetaModifierDefinitionPtr> Choices{FindMetaModifierDefinitionShared(TEXT("Other7")),
			FindMetaModifierDefinitionShared(TEXT("Other300")), FindMetaModifierDefinitionShared(TEXT("Held3"))};
		TArray<FMetaModifierDefinitionPtr> OutChoices;
		TArray<EMetaModifierRejection> Reasons;
		for (auto _ : State)
		{
			FilterMetaModifierChoicesForPlayers(S.World, nullptr, Choices, OutChoices, Reasons, true);
			benchmark::DoNotOptimize(Reasons.GetData());
		}
		State.counters["held"] = S.Owners[0]->GetMetaModifiers().Num();
		State.counters["accepted"] = static_cast<double>(Reasons[0] == EMetaModifierRejection::Accepted);
	}
	BENCHMARK(BM_FilterChoicesForPlayers)->Unit(benchmark::kMicrosecond);

	void BM_CollectWeightedCurses(benchmark::State& State)
	{
		FSelectionScene& S = SelectionScene();
		UMetaModifierOwnerComponent* Owner = S.Owners[0];
		FMath::RandInit(5);
		FName Drawn;
		for (auto _ : State)
		{
			Owner->BeginSelectionCache();
			CollectWeightedMetaModifierCandidates(*Owner, Drawn, EMetaModifierType::Curse, false, false, nullptr);
			Owner->EndSelectionCache();
			benchmark::DoNotOptimize(Drawn);
		}
		State.counters["drawn"] = static_cast<double>(!Drawn.IsNone());
	}
	BENCHMARK(BM_CollectWeightedCurses)->Unit(benchmark::kMicrosecond);
}
