/*
 * Keeps a portal's open or closed state and the ids of the rooms on its two sides. The ids come
 * from SetFrontAndBackRooms or from a lookup just outside the box, and must be in place before
 * SetPortalAndCheckValid compares them. The door flag is stored apart from the portal state, so
 * neither changes the other.
 */
#include "AkAcousticPortal.h"

#include "AkAudioDevice.h"
#include "AkRoomComponent.h"
#include "AkSpatialAudioSubsystem.h"
#include "Components/BrushComponent.h"
#include "Engine/World.h"

namespace
{
	int64 IdOf(const UAkRoomComponent* Room)
	{
		return IsValid(Room) ? Room->GetRoomID() : AkRoomId::None;
	}

	// Just past the box's face, so the point lies in the room rather than in the opening.
	constexpr float SideMargin = 1.f;
}

AAkAcousticPortal::AAkAcousticPortal()
{
	GetBrushComponent()->SetMobility(EComponentMobility::Movable);
	GetBrushComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

AAkAcousticPortal::AAkAcousticPortal(const FObjectInitializer& ObjectInitializer)
	: AVolume(ObjectInitializer)
{
	GetBrushComponent()->SetMobility(EComponentMobility::Movable);
	GetBrushComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
}

void AAkAcousticPortal::BeginPlay()
{
	AVolume::BeginPlay();
	// Replaces a state set before play began: an earlier OpenPortal or ClosePortal does not
	// survive this.
	CurrentState = InitialState;
}

void AAkAcousticPortal::SetFrontAndBackRooms(UAkRoomComponent* FrontRoom, UAkRoomComponent* BackRoom)
{
	FrontRoomId = IdOf(FrontRoom);
	BackRoomId = IdOf(BackRoom);
	UE_LOG(LogAkAudio, Log, TEXT("portal %s rooms front %lld back %lld"), *GetName(), FrontRoomId, BackRoomId);
}

void AAkAcousticPortal::FindConnectedRooms()
{
	UAkSpatialAudioSubsystem* Rooms = GetWorld() != nullptr ? GetWorld()->GetSubsystem<UAkSpatialAudioSubsystem>() : nullptr;
	if (bRoomsGiven || Rooms == nullptr)
	{
		return;
	}
	const FTransform& Transform = GetBrushComponent()->GetComponentTransform();
	// The unit axis carries only the rotation, the extent brings in the scale. With a Y extent of
	// 10 the two probes lie 11 units either side of the centre.
	const FVector Through = Transform.GetUnitAxis(EAxis::Y) * (GetBrushComponent()->GetScaledBrushExtent().Y + SideMargin);
	const FVector Centre = Transform.GetLocation();
	FrontRoomId = IdOf(Rooms->FindRoomAt(Centre + Through));
	BackRoomId = IdOf(Rooms->FindRoomAt(Centre - Through));
	UE_LOG(LogAkAudio, Log, TEXT("portal %s found rooms front %lld back %lld"), *GetName(), FrontRoomId, BackRoomId);
}

bool AAkAcousticPortal::SetPortalAndCheckValid()
{
	// Two sides without a room hold the same id, None, and so make the portal invalid; a room on
	// one side and None on the other is valid.
	bValid = FrontRoomId != BackRoomId;
	UE_LOG(LogAkAudio, Log, TEXT("portal %s set: %s"), *GetName(), bValid ? TEXT("valid") : TEXT("invalid, one room on both sides"));
	return bValid;
}

void AAkAcousticPortal::OpenPortal()
{
	SetState(EAkAcousticPortalState::Open);
}

void AAkAcousticPortal::ClosePortal()
{
	SetState(EAkAcousticPortalState::Closed);
}

void AAkAcousticPortal::SetState(EAkAcousticPortalState NewState)
{
	CurrentState = NewState;
	UE_LOG(LogAkAudio, Log, TEXT("portal %s %s"), *GetName(), NewState == EAkAcousticPortalState::Open ? TEXT("open") : TEXT("closed"));
}

void AAkAcousticPortal::SetPortalDoorClosedState(bool bClosed)
{
	bDoorClosed = bClosed;
	UE_LOG(LogAkAudio, Log, TEXT("portal %s door %s"), *GetName(), bClosed ? TEXT("closed") : TEXT("open"));
}
