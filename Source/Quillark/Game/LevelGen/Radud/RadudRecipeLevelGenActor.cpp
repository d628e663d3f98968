/*
 * Builds a level in phases and then hands the finished map over. InstallRecipe routes the script
 * events to member functions: RunLayout places the start room and lets TryGrowLayout attach more
 * rooms, going back to a stored state after a failed try; RunPhase2 closes large doors that are
 * still open; RunLocators assigns, removes and looks up locators. The phases share the map in
 * generation, and the counters on the actor keep what they did.
 */
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"

#include "CorvainGameState.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "GameFramework/Actor.h"

namespace
{
	using FRecipeMapDoors = URadudMapDoorSelectRuleBlueprintLibrary;
	using FRecipeRooms = URadudRoomSelectRuleBlueprintLibrary;
	using FRecipeRoomDoors = URadudRoomDoorSelectRuleBlueprintLibrary;
	using FRecipeLocators = URadudLocatorSelectRuleBlueprintLibrary;

	constexpr int32 RecipeFailuresPerTry = 30;
}

void ARadudRecipeLevelGenActor::InstallRecipe()
{
	// The overrides sit on the class, so Self is an instance of it or of a subclass and the
	// unchecked casts hold. RunLayout and RunLocators are virtual, so a subclass's version is
	// reached through the same binding; RunPhase2 is not virtual.
	UClass* Class = StaticClass();
	Class->SetScriptOverride(TEXT("GenerateLevelLayout"), [](UObject* Self, void*) { static_cast<ARadudRecipeLevelGenActor*>(Self)->RunLayout(); });
	Class->SetScriptOverride(TEXT("GenerateLevelLayoutPhase2"), [](UObject* Self, void*) { static_cast<ARadudRecipeLevelGenActor*>(Self)->RunPhase2(); });
	Class->SetScriptOverride(TEXT("GenerateLevelLayoutPhaseLocators"), [](UObject* Self, void*) { static_cast<ARadudRecipeLevelGenActor*>(Self)->RunLocators(); });
	Class->SetScriptOverride(TEXT("GenerationDone"), [](UObject* Self, void*) { static_cast<ARadudRecipeLevelGenActor*>(Self)->ReportMapToGameState(); });
}

void ARadudRecipeLevelGenActor::ReportMapToGameState()
{
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnMapGenerated(GetFinishedMap(), GetActorTransform(), nullptr);
	}
}

void ARadudRecipeLevelGenActor::RunLayout()
{
	Restores = 0;
	int32 StartId = 0;
	AddRoomExplicit({FRecipeRooms::PickRooms(this, {TEXT("Start_Pod")}, false), FRecipeRooms::FilterByRoomType(this, TEXT("Start"), false)}, FTransform::Identity,
		{TEXT("Start")}, StartId, FLinearColor::Green);
	// Every room selection from here on respects the rooms' limits.
	GlobalPostRoomSelectRules = {FRecipeRooms::FilterByMaxRoomCount(this)};
	for (int32 Try = 0; Try < MaxTries; ++Try)
	{
		DebugRetryPointStart(TEXT("Layout"), FColor::Cyan, Try);
		// Stored after the start room is placed, so a restore goes back to that point and not to
		// an empty map.
		const int32 Handle = StoreGenerationState();
		PushFailureModeStack();
		if (!TryGrowLayout())
		{
			SetFailureMode();
		}
		// The pop pairs with the push above on success and failure alike, so one try's failure
		// does not carry into the next.
		const bool bFailed = PopFailureModeStack();
		DebugRetryPointEnd(!bFailed);
		if (!bFailed)
		{
			ForgetGenerationState(Handle);
			return;
		}
		RestoreGenerationState(Handle);
		// After a success on the first try Restores is 0. If all tries fail, the loop ends on the
		// last restored state with Restores equal to MaxTries, 8 by default.
		++Restores;
	}
}

// Each TryAddRoomConnected ends at a yield point, so the game thread gets its turns while the
// layout grows.
bool ARadudRecipeLevelGenActor::TryGrowLayout()
{
	// Counts the failures of the whole try, not failures in a row. With TargetRooms 12 and the
	// start room standing, 11 more rooms are needed, so a try makes at most 40 attempts: 10
	// successes with 30 failures, or 11 with 29.
	int32 Failures = 0;
	while (MapInGeneration->Rooms.Num() < TargetRooms && Failures < RecipeFailuresPerTry)
	{
		// The room and room door filters below refer to the selected map door, so what they let
		// through depends on which door was selected.
		const TArray<URadudMapDoorSelectRule*> MapDoors = {FRecipeMapDoors::PickAllOpenDoors(this)};
		const TArray<URadudRoomSelectRule*> Rooms = {FRecipeRooms::PickAllRooms(this), FRecipeRooms::FilterByRoomType(this, TEXT("Start"), true),
			FRecipeRooms::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(this)};
		const TArray<URadudRoomDoorSelectRule*> RoomDoors = {FRecipeRoomDoors::PickAllDoors(this), FRecipeRoomDoors::FilterToSelectedMapDoorType(this)};
		int32 RoomId = 0;
		if (!TryAddRoomConnected(MapDoors, Rooms, RoomDoors, {TEXT("Layout")}, FColor::White, RoomId))
		{
			++Failures;
		}
		// Rules are built anew on each pass and go back to the pool whether or not a room was
		// placed, so none of them may be used after this line.
		ReturnRadudRulesToPool(MapDoors, Rooms, RoomDoors);
	}
	// The loop can end for either reason, so the room count is what decides: reaching the target
	// with 29 failures behind it is still a success.
	return MapInGeneration->Rooms.Num() >= TargetRooms;
}

void ARadudRecipeLevelGenActor::RunPhase2()
{
	const TArray<URadudMapDoorSelectRule*> Large = {FRecipeMapDoors::PickAllOpenDoors(this), FRecipeMapDoors::FilterByDoorType(this, TEXT("Large"), false)};
	CloseDoors(Large, LargeDoorsClosed);
	ReturnRadudRulesToPool(Large, {}, {});
}

void ARadudRecipeLevelGenActor::RunLocators()
{
	// One output array serves all four calls; nothing here reads it.
	TArray<FTransform> Transforms;
	AssignMapLocatorActors({FRecipeLocators::PickAllUnassigned(this, false), FRecipeLocators::FilterByLocatorType(this, TEXT("Enemy"), false),
							   FRecipeLocators::FilterMaxAmountPerOwningRoom(this, 1, false)},
		AActor::StaticClass(), ESpawnActorCollisionHandlingMethod::AlwaysSpawn, ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated, TEXT("Enemy"), EnemiesAssigned, Transforms);
	// Picks from unassigned locators again, so the order of these calls matters: each works on
	// what the earlier ones left.
	AssignMapLocatorManyActors({FRecipeLocators::PickAllUnassigned(this, true), FRecipeLocators::FilterByLocatorType(this, TEXT("Chest"), false)},
		{TSoftClassPtr<AActor>(AActor::StaticClass()), TSoftClassPtr<AActor>(AActor::StaticClass())}, ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding,
		ELevelGenLocatorSpawnBehavior::SpawnAtLevelStart, TEXT("Chest"), ChestsAssigned, Transforms);
	RemoveMapLocators({FRecipeLocators::PickAllUnassigned(this, false), FRecipeLocators::FilterByLocatorType(this, TEXT("DoorBlocked"), false),
						  FRecipeLocators::FilterMaxAmountPercent(this, 50.f, false)},
		TEXT("DeadEnds"), DeadEndsRemoved, Transforms);
	FindMapLocators({FRecipeLocators::PickAllUnassigned(this, false), FRecipeLocators::FilterByOwningRoomType(this, TEXT("Start"), false)}, StartLocatorsFound, Transforms);
}
