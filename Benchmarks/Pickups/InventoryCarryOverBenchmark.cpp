// The inventory's level-change buffer: one player's run of 50 meta-modifiers, 20 X-rays and 40
// skill nodes written, and the buffer read into a second player's inventory (which replaces
// its meta-modifiers each time). Counter: "bytes" the buffer's size. Beside it, the read alone
// into a player that holds nothing yet, as the next level's player does.
// The budget: write and read together at most 200 us on one core.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 MetaModifierCount = 50;
	constexpr int32 XRayCount = 20;
	constexpr int32 SkillNodeCount = 40;

	// Holds only borrowed pointers and has no destructor: the world made here is never torn down
	// by the scene, which suits the function-local statics that keep a scene until the process
	// ends.
	struct FCarryOverScene
	{
		UInventory* Source = nullptr;
		UInventory* Target = nullptr;
		// Kept so that the read-only benchmark can spawn a fresh player for each pass.
		UWorld* SpawnWorld = nullptr;

		FCarryOverScene()
		{
			ProcessNewlyLoadedUObjects();
			FString Definitions = TEXT("{ \"MetaMods\": {");
			// Writes Mod0 to Mod49, with the comma put before every entry but the first. The names
			// have to match those given to SpawnMetaModifier below, and the definitions are loaded
			// before any modifier is spawned.
			for (int32 Index = 0; Index < MetaModifierCount; ++Index)
			{
				Definitions += FString::Printf(TEXT("%s\"Mod%d\": { \"Type\": \"Artefact\" }"), Index > 0 ? TEXT(", ") : TEXT(""), Index);
			}
			Definitions += TEXT("} }");
			TSharedPtr<FJsonObject> Root;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Definitions), Root);
			LoadItemDefinitionsFromObjects(Root.Get(), nullptr);
			UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("InventoryCarryOverBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			APlayerCharacter* From = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
			APlayerCharacter* To = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator, Params);
			Source = From->Inventory;
			Target = To->Inventory;
			SpawnWorld = World;
			for (int32 Index = 0; Index < MetaModifierCount; ++Index)
			{
				From->GetMetaModifierOwner()->SpawnMetaModifier(*FString::Printf(TEXT("Mod%d"), Index));
			}
			for (int32 Index = 0; Index < XRayCount; ++Index)
			{
				// Every entry is the same class, so the X-rays differ in nothing but their
				// position.
				Source->XRays.Add(AArtefactCollectible::StaticClass());
			}
			for (int32 Index = 0; Index < SkillNodeCount; ++Index)
			{
				Source->SkillData.Nodes.Add({*FString::Printf(TEXT("Node%d"), Index), ESkillNodeMode::Equipped, Index});
			}
		}
	};

	void BM_InventoryCarryOverWriteAndRead(benchmark::State& State)
	{
		// The library may call this function several times while it settles on an iteration count;
		// the static builds the scene once, before the timed loop. Target therefore keeps what it
		// read from one call to the next.
		static FCarryOverScene Scene;
		TArray<uint8> Bytes;
		for (auto _ : State)
		{
			// Reset empties the array but keeps its storage, so later passes write into memory
			// already grown by the first.
			Bytes.Reset();
			FMemoryWriter Writer(Bytes);
			// One method serves both directions: the archive passed in decides whether the
			// inventory is saved or loaded.
			Scene.Source->SerializePersistentData(Writer);
			FMemoryReader Reader(Bytes);
			Scene.Target->SerializePersistentData(Reader);
			benchmark::DoNotOptimize(Reader.IsError());
		}
		State.counters["bytes"] = Bytes.Num();
	}
	BENCHMARK(BM_InventoryCarryOverWriteAndRead)->Unit(benchmark::kMicrosecond);

	void BM_InventoryCarryOverReadIntoANewPlayer(benchmark::State& State)
	{
		static FCarryOverScene Scene;
		TArray<uint8> Bytes;
		// The buffer is filled once, outside the timing; each pass below opens its own reader,
		// which starts again at the first byte.
		FMemoryWriter Writer(Bytes);
		Scene.Source->SerializePersistentData(Writer);
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		for (auto _ : State)
		{
			// Spawning and destroying the player are kept off the clock, leaving the reader's
			// construction and the read.
			State.PauseTiming();
			APlayerCharacter* Next = Scene.SpawnWorld->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector(0.f, -500.f, 0.f), FRotator::ZeroRotator, Params);
			State.ResumeTiming();
			FMemoryReader Reader(Bytes);
			Next->Inventory->SerializePersistentData(Reader);
			benchmark::DoNotOptimize(Reader.IsError());
			State.PauseTiming();
			// Removed after each pass so that players don't pile up at the spawn point.
			Next->Destroy();
			State.ResumeTiming();
		}
		State.counters["bytes"] = Bytes.Num();
	}
	BENCHMARK(BM_InventoryCarryOverReadIntoANewPlayer)->Unit(benchmark::kMicrosecond);
}
