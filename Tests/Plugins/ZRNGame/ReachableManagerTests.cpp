/*
 * Checks a registry that maps a class to one actor per world, and the blueprint lookup built on
 * it. Entries go in through the manager of each world and are read back mostly through the
 * library, so one class can give a different actor in each world. Stale, destroyed and null inputs
 * are covered as well. A separate test covers the frequency presets.
 */
#include "Support/PresentationTestWorld.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNMPDefs.h"
#include "ZRNReachableManager.h"

class FReachableManagerTest : public FPresentationWorldTest
{
};

TEST_F(FReachableManagerTest, FindsTheRegisteredActorPerWorldAndForgetsIt)
{
	UWorld* Other = MakeWorld(TEXT("ReachableOther"));
	// Placed is spawned first and never registered. It shows that a registered actor wins over
	// others of its class, and it is the one the fallback finds once Manager is destroyed.
	APresentationTestActor* Placed = SpawnActor();
	APresentationTestActor* Manager = SpawnActor();
	APresentationTestActor* OtherManager = SpawnActor(Other);
	UZRNReachableManager::TryGetInstance(Manager)->Register(APresentationTestActor::StaticClass(), Manager);
	UZRNReachableManager::TryGetInstance(Other)->Register(APresentationTestActor::StaticClass(), OtherManager);

	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(Placed, APresentationTestActor::StaticClass(), true, FString()), Manager);
	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(Other, APresentationTestActor::StaticClass(), true, FString()), OtherManager);
	// A base class finds its registered subclass.
	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(Placed, AActor::StaticClass(), true, FString()), Manager);

	// An old instance unregistering late leaves its successor in place.
	UZRNReachableManager::TryGetInstance(Manager)->Unregister(APresentationTestActor::StaticClass(), Placed);
	// Placed never held the entry, so its Unregister must not clear the one that holds Manager.
	EXPECT_EQ(UZRNReachableManager::TryGetInstance(Manager)->GetReachable(APresentationTestActor::StaticClass()), Manager);

	// A destroyed entry is not found; the lookup falls back to the world's actors.
	Manager->Destroy();
	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(Placed, APresentationTestActor::StaticClass(), true, FString()), Placed);
	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(nullptr, APresentationTestActor::StaticClass(), true, FString()), nullptr);
	EXPECT_EQ(UZRNGameBlueprintLibrary::GetReachableActorByClass(Placed, nullptr, true, FString()), nullptr);
}

TEST(ZRNMPDefs, PresetsOutsideTheTableTakeTheNearestEnd)
{
	// -3 reads as preset 0 and 99 as preset 3, the two ends of the table.
	EXPECT_EQ(ZRNMPDefs_GetNetUpdateFrequency(-3), ZRNMPDefs_GetNetUpdateFrequency(0));
	EXPECT_EQ(ZRNMPDefs_GetMinNetUpdateFrequency(99), ZRNMPDefs_GetMinNetUpdateFrequency(3));
	for (int32 Preset = 0; Preset < 4; ++Preset)
	{
		// The minimum may equal the normal frequency but not exceed it.
		EXPECT_LE(ZRNMPDefs_GetMinNetUpdateFrequency(Preset), ZRNMPDefs_GetNetUpdateFrequency(Preset));
	}
}
