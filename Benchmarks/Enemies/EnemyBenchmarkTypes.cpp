/*
 * Reads the ArenaFight map as text, leaves out the referee, grunt and brute sections and loads the
 * rest into the world. It also gives the locomotion controller one walk that serves every path
 * segment.
 */
#include "EnemyBenchmarkTypes.h"

#include "Game/Enemies/Behaviors/StandardEnemyMovementBehaviour.h"
#include "Misc/FileHelper.h"
#include "Private/MapFileLoader.h"

void LoadArenaFightRoom(UWorld* World)
{
	FString Text;
	FFileHelper::LoadFileToString(Text, *FMapFileLoader::GetMapFilename(TEXT("ArenaFight")));
	FString Room;
	TArray<FString> Sections;
	Text.ParseIntoArray(Sections, TEXT("\n["), false);
	for (int32 Index = 0; Index < Sections.Num(); ++Index)
	{
		// Splitting at a newline and bracket eats the bracket, so each piece but the first gets it
		// back; without it the prefix tests below would match none of those pieces.
		const FString Section = Index == 0 ? Sections[Index] : TEXT("[") + Sections[Index];
		if (!Section.StartsWith(TEXT("[Actor Referee]")) && !Section.StartsWith(TEXT("[Actor Grunt")) && !Section.StartsWith(TEXT("[Actor Brute")))
		{
			Room += Section + TEXT("\n");
		}
	}
	FMapFileLoader::LoadTextIntoWorld(World, Room, TEXT("ArenaFight"));
}

ALocomotionBenchmarkController::ALocomotionBenchmarkController()
{
	Walk = CreateDefaultSubobject<UStandardEnemyMovementBehaviour>(TEXT("Walk"));
	Walk->bUsingRootMotion = false;
	Walk->bShouldCheckForGroundOnMovement = true;
}

UBaseEnemyMovementBehaviour* ALocomotionBenchmarkController::SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next)
{
	return Walk;
}
