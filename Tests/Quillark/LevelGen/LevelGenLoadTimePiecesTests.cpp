/*
 * Exercises parts of level generation that are settled at load or construction: the volume's
 * corner assets, a reflected generate function, the choice of sublevels to load, and debug
 * defaults. The volume test spawns two volumes in a world of its own and compares the log after
 * each; the other tests need no world and use transient objects or the class default object. Only
 * the volume test depends on process state, since its expected counts change if a volume was made
 * earlier.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/WaveGen/GridVolume.h"
#include "Logging/CapturedLog.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(GridVolume, LooksItsCornerAssetsUpOncePerProcessAndReportsEachMissingPathOnce)
{
	const FString Paths[] = {AGridVolume::CornerMatHighlightFullname, AGridVolume::CornerMatLevelFullname, AGridVolume::CornerMatSampleFullname,
		AGridVolume::CornerMatVisualizerFullname, AGridVolume::CornerMeshFullname};
	const TCHAR* const Names[] = {TEXT("M_WaveGen_Corner_Highlight"), TEXT("M_WaveGen_Corner_Level"), TEXT("M_WaveGen_Corner_Sample"),
		TEXT("M_WaveGen_Corner_Visualizer"), TEXT("SM_WaveGen_Corner")};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// Indexes 0 to 3 are materials and index 4 is the mesh, so Paths and Names must keep the
		// same order. Index 4 gives a StaticMesh path whose last part is
		// SM_WaveGen_Corner.SM_WaveGen_Corner.
		const FString Kind = Index < 4 ? TEXT("MaterialInstanceConstant") : TEXT("StaticMesh");
		EXPECT_EQ(Paths[Index], FString::Printf(TEXT("%s'/Game/Gameplay/LevelGen/WaveGen/%s.%s'"), *Kind, Names[Index], Names[Index]));
	}

	// The capture starts before the first spawn; otherwise that volume's warnings would be missed
	// and AfterFirst would read as if the lookup had already happened.
	FCapturedLog Log(TEXT("LogUObjectGlobals"));
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("WaveGen_Volumes")));
	World->BeginPlay();
	AGridVolume* First = World->SpawnActor<AGridVolume>();
	ASSERT_NE(First, nullptr);
	const size_t AfterFirst = Log.Lines.size();
	AGridVolume* Second = World->SpawnActor<AGridVolume>();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Log.Lines.size(), AfterFirst) << "a second volume looks nothing up";
	// Nothing at all when an earlier test of this process made the first volume.
	const int32 Expected = AfterFirst > 0 ? 1 : 0;
	for (const TCHAR* Name : Names)
	{
		// The closing dot ends the asset name, so a longer name that merely starts the same way
		// does not match.
		const FString Warning = FString::Printf(TEXT("Failed to find object '/Game/Gameplay/LevelGen/WaveGen/%s."), Name);
		EXPECT_EQ(Log.CountLinesWith(TCHAR_TO_UTF8(*Warning)), Expected) << TCHAR_TO_UTF8(Name);
	}
	EXPECT_NE(First->GetRootComponent(), nullptr);
	// Found or not (that depends on the content folder at the process's first volume), every
	// volume holds the same one.
	EXPECT_EQ(First->GetCornerMarkerMesh(), Second->GetCornerMarkerMesh());
	World->DestroyWorld(false);
}

TEST(GridGenLevelGenActor, GenerateLevelIsBlueprintCallableAndLeavesTheCallersStream)
{
	const UFunction* Function = AGridGenLevelGenActor::StaticClass()->FindFunctionByName(TEXT("GenerateLevel"));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	AGridGenLevelGenActor* Actor = NewObject<AGridGenLevelGenActor>(GetTransientPackage());
	FRandomStream Stream(7);
	// Default settings yield no pieces, so these identity entries would survive if GenerateLevel
	// appended to its output arrays instead of replacing them.
	TArray<FTransform> Floors = {FTransform::Identity};
	TArray<FTransform> WallX = {FTransform::Identity};
	TArray<FTransform> WallY;
	Actor->GenerateLevel(Stream, FGridGenGeneratorSettings(), Floors, WallX, WallY);
	EXPECT_EQ(Stream.GetCurrentSeed(), 7) << "the stream is taken by value";
	EXPECT_TRUE(Floors.IsEmpty() && WallX.IsEmpty() && WallY.IsEmpty()) << "earlier contents are replaced";
}

TEST(LevelGenRoomSublevelSelectorBase, LoadsEveryLevelButTheDressingsNotSelected)
{
	FLevelDressing Empty;
	EXPECT_TRUE(Empty.IsEmpty());
	EXPECT_FALSE(FLevelDressing(TEXT("X")).IsEmpty());

	ULevelGenRoomSublevelSelectorBase* Selector = NewObject<ULevelGenRoomSublevelSelectorBase>(GetTransientPackage());
	Selector->SublevelDressings = {FLevelDressing(TEXT("Room_DressA")), FLevelDressing(TEXT("Room_DressB"))};
	// The selection is the test's: the selector never makes one itself.
	Selector->DressingSelectionMethod = EDressingSelectionMethod::None;
	struct FCase
	{
		const TCHAR* Selected;
		const TCHAR* Level;
		bool bLoads;
	};
	// With nothing selected both dressings stay out, while a level that is not a dressing loads
	// either way. The third row differs from the selection only in case and still loads.
	const FCase Cases[] = {
		{TEXT(""), TEXT("Room_Main"), true},
		{TEXT(""), TEXT("Room_DressA"), false},
		{TEXT("Room_DressA"), TEXT("room_dressa"), true},
		{TEXT("Room_DressA"), TEXT("Room_DressB"), false},
		{TEXT("Room_DressA"), TEXT("Room_Main"), true},
	};
	for (const FCase& Case : Cases)
	{
		// One selector serves all rows, so the selection is set and prepared again before each
		// query.
		Selector->SelectedSingleVariationSublevelDressing.LevelName = Case.Selected;
		Selector->PrepareForLevelLoads();
		EXPECT_EQ(Selector->ShouldLoadLevel(Case.Level, 0), Case.bLoads) << TCHAR_TO_UTF8(Case.Selected) << " / " << TCHAR_TO_UTF8(Case.Level);
	}
}

TEST(RadudLevelGenActor, StartsWithItsDebugSwitchesOff)
{
	const ARadudLevelGenActor* Generator = GetDefault<ARadudLevelGenActor>();
	EXPECT_FALSE(Generator->bDebugShowCollisions);
	EXPECT_FALSE(Generator->bDebugDoNotSpawnMap);
	// A plain C++ member would pass the two value checks above; the lookup by name succeeds only
	// for a property known to reflection.
	EXPECT_NE(ARadudLevelGenActor::StaticClass()->FindPropertyByName(TEXT("bDebugShowCollisions")), nullptr);
	EXPECT_NE(ARadudLevelGenActor::StaticClass()->FindPropertyByName(TEXT("bDebugDoNotSpawnMap")), nullptr);
}
