// The helper library's first-person switch: every player into first person at a tagged start and
// back, each switch an analytics event.
#include "CorvainHelperLibrary.h"

#include "Components/SceneComponent.h"
#include "CorvainAnalytics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/FirstPersonPlayerStart.h"
#include "GameFramework/Actor.h"

namespace
{
	// The event's place attributes: the context object's location when it is an actor, else the
	// origin, and its room.
	template <typename... ArgTypes>
	void SendFirstPersonEvent(const TCHAR* EventName, const UObject* AnyWorldObject, ArgTypes&&... Args)
	{
		// For a context object that is not an actor this is null, and the room lookup below
		// receives that null as well.
		const AActor* Actor = Cast<AActor>(AnyWorldObject);
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		const FVector WorldPosition = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
		FString RoomName;
		FVector RoomPosition;
		// Fills RoomName and RoomPosition, so it has to run before the event is put together.
		UCorvainHelperLibrary::GetRoomAnalyticsInfo(Actor, -1, RoomName, RoomPosition);
		// Attributes travel as a key followed by its value. The caller's own come first and must
		// be complete pairs, or the keys after them would shift: the begin event adds start_tag
		// with the tag, the end event adds nothing.
		SendAnalyticsEvent(EventName, Forward<ArgTypes>(Args)..., TEXT("{}:world_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition),
			TEXT("level"), RoomName, TEXT("{}:level_pos"), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
	}

	const AFirstPersonPlayerStart* FindFirstPersonStart(UWorld& World, FName Tag)
	{
		// The first start with the tag wins, so where two share one, the iteration order decides.
		for (TActorIterator<AFirstPersonPlayerStart> It(&World); It; ++It)
		{
			if (It->FirstPersonStartTag == Tag)
			{
				return *It;
			}
		}
		return nullptr;
	}
}

// OutNewlySpawnedFirstPersonnell is appended to, and the result is whether it holds anything at
// the end. Pass it in empty for the answer to speak of this call alone.
bool UCorvainHelperLibrary::SpawnAllPlayersInFirstPerson(const UObject* AnyWorldObject, const FName& TargetFirstPersonStartTag,
	TArray<AFirstPersonPlayerCharacter*>& OutNewlySpawnedFirstPersonnell)
{
	UWorld* World = IsValid(AnyWorldObject) ? AnyWorldObject->GetWorld() : nullptr;
	const AFirstPersonPlayerStart* Start = IsValid(World) ? FindFirstPersonStart(*World, TargetFirstPersonStartTag) : nullptr;
	// Covers an invalid context, a missing world and an unknown tag alike, and returns before the
	// begin event is sent.
	if (Start == nullptr)
	{
		return false;
	}
	const USceneComponent* StartRoot = Start->GetRootComponent();
	// This one transform is used for all players who are switched.
	const FTransform StartTransform = StartRoot != nullptr ? StartRoot->GetComponentTransform() : FTransform::Identity;
	// Sent before the first spawn, so the event records the attempt and goes out even if no player
	// ends up switched.
	SendFirstPersonEvent(TEXT("begin_first_person"), AnyWorldObject, TEXT("start_tag"), TargetFirstPersonStartTag.ToString());
	for (TActorIterator<ACorvainPlayerController> It(World); It; ++It)
	{
		// A controller with no first-person class set keeps its present pawn.
		if (It->FirstPersonCharacterClass.IsNull())
		{
			continue;
		}
		UClass* Class = It->FirstPersonCharacterClass.LoadSynchronous();
		// A class that fails to load or is of the wrong kind becomes null, and the spawn call is
		// still made with it; the validity check on the result decides whether it counts.
		TSubclassOf<AFirstPersonPlayerCharacter> FirstPersonClass = Class != nullptr && Class->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()) ? Class : nullptr;
		AFirstPersonPlayerCharacter* Spawned = AFirstPersonPlayerCharacter::SpawnAndPossessFirstPersonPlayerCharacter(*It, StartTransform, FirstPersonClass);
		if (IsValid(Spawned))
		{
			OutNewlySpawnedFirstPersonnell.Add(Spawned);
		}
	}
	return OutNewlySpawnedFirstPersonnell.Num() > 0;
}

// Works on the first-person pawns found in the world rather than on the controllers. The output
// array is appended to and decides the result, as in the switch to first person.
bool UCorvainHelperLibrary::ReturnAllPlayersFromFirstPerson(const UObject* AnyWorldObject, TArray<APawn*>& OutPawnsPlayersReturnedTo)
{
	UWorld* World = IsValid(AnyWorldObject) ? AnyWorldObject->GetWorld() : nullptr;
	if (!IsValid(World))
	{
		return false;
	}
	// Sent once the world is known to be valid, even if nobody is in first person.
	SendFirstPersonEvent(TEXT("end_first_person"), AnyWorldObject);
	// Gathered first: each return destroys the pawn the iteration stands on.
	TArray<AFirstPersonPlayerCharacter*> FirstPersonPawns;
	for (TActorIterator<AFirstPersonPlayerCharacter> It(World); It; ++It)
	{
		FirstPersonPawns.Add(*It);
	}
	for (AFirstPersonPlayerCharacter* Pawn : FirstPersonPawns)
	{
		// Checked again for each pawn, because an earlier return in this loop may have destroyed
		// one gathered above.
		APawn* Returned = IsValid(Pawn) ? Pawn->DestroyAndReturnToPreviousCharacter() : nullptr;
		if (IsValid(Returned))
		{
			OutPawnsPlayersReturnedTo.Add(Returned);
		}
	}
	return OutPawnsPlayersReturnedTo.Num() > 0;
}
