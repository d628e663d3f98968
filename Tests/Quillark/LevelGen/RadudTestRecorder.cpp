/*
 * Turns hook calls into lines of text in one ordered list, so a whole run can be compared as a
 * sequence. Hooks that open an operation go through Begin, which also answers whether DeepCapture
 * names it. Nothing here empties the list, so a second generation's lines follow the first's.
 */
#include "RadudTestRecorder.h"

#include "Game/LevelGen/Radud/RadudGenerationRules.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"

void URadudTestRecorder::BeginGeneration(int32 Seed)
{
	Super::BeginGeneration(Seed);
	Note(FString::Printf(TEXT("GenerationStart %d"), Seed));
}

void URadudTestRecorder::EndGeneration(ULevelGenMap* Map)
{
	Super::EndGeneration(Map);
	Note(TEXT("GenerationEnd"));
}

void URadudTestRecorder::EndPhase(ULevelGenMap* Map, bool bUnhandledFailure, bool bBlueprintErrors)
{
	// Only bUnhandledFailure reaches the line, as 1 or 0; bBlueprintErrors leaves no trace.
	Note(FString::Printf(TEXT("PhaseEnd %d"), bUnhandledFailure ? 1 : 0));
}

void URadudTestRecorder::RetryPointStart(ULevelGenMap* Map, FName Name, FColor Color, int32 Extra)
{
	Note(FString::Printf(TEXT("RetryStart %s %d"), *Name.ToString(), Extra));
}

bool URadudTestRecorder::BeginAssignMapLocators(ULevelGenMap* Map, FName LocatorType, ESpawnActorCollisionHandlingMethod CollisionMethod)
{
	// The locator type is part of the key, so for type Chest DeepCapture must hold
	// "AssignMapLocators Chest", not the bare operation name. The joined string is a temporary
	// that lives until Begin returns, and Begin copies what it keeps.
	return Begin(*(TEXT("AssignMapLocators ") + LocatorType.ToString()));
}

bool URadudTestRecorder::Begin(const TCHAR* Operation)
{
	Note(FString(TEXT("Begin")) + Operation);
	return DeepCapture.Contains(FString(Operation));
}

void URadudTestRecorder::RecordRuleApplied(URadudMapDoorSelectRule* Rule, const TSet<int32>& Selected)
{
	// Only the size of the selection is kept, so a rule that leaves nothing ends in "-> 0".
	Note(FString::Printf(TEXT("Rule %s -> %d"), *Rule->GetDebugDescription(), Selected.Num()));
}

void URadudTestRecorder::RecordRuleApplied(URadudRoomSelectRule* Rule, const TSet<FString>& Selected)
{
	Note(FString::Printf(TEXT("Rule %s -> %d"), *Rule->GetDebugDescription(), Selected.Num()));
}

void URadudTestRecorder::RecordRuleApplied(URadudRoomDoorSelectRule* Rule, const TSet<int32>& Selected)
{
	Note(FString::Printf(TEXT("Rule %s -> %d"), *Rule->GetDebugDescription(), Selected.Num()));
}

void URadudTestRecorder::RecordRuleApplied(URadudLocatorSelectRule* Rule, const TSet<int32>& Selected)
{
	Note(FString::Printf(TEXT("Rule %s -> %d"), *Rule->GetDebugDescription(), Selected.Num()));
}
