#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "GameFramework/Volume.h"
#include "AkAcousticPortal.generated.h"

class UAkRoomComponent;

// An opening between two acoustic rooms (a door) that lets sound through while open. Its box
// spans the opening; sound crosses it along the box's Y axis, the front room on the +Y side.
UCLASS(Blueprintable)
class AKAUDIO_API AAkAcousticPortal : public AVolume
{
	GENERATED_BODY()

public:
	AAkAcousticPortal();
	explicit AAkAcousticPortal(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAcousticPortal")
	EAkAcousticPortalState InitialState = EAkAcousticPortalState::Open;

	// Seconds between two checks of what stands in the opening; 0 checks never.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAcousticPortal")
	float ObstructionRefreshInterval = 0.f;

	// Ours: the portal's rooms were given (SetFrontAndBackRooms) by code that knows them, so
	// FindConnectedRooms keeps them instead of finding the rooms at the portal's sides.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAcousticPortal")
	bool bRoomsGiven = false;

	// A null room is AkRoomId::None.
	void SetFrontAndBackRooms(UAkRoomComponent* FrontRoom, UAkRoomComponent* BackRoom);
	// The rooms just beyond the box on its two sides (see bRoomsGiven); AkRoomId::None where no
	// room holds the point.
	void FindConnectedRooms();
	// Gives the sound engine the portal; true when it joins two different rooms.
	bool SetPortalAndCheckValid();
	bool IsPortalValid() const { return bValid; }

	void OpenPortal();
	void ClosePortal();
	EAkAcousticPortalState GetCurrentState() const { return CurrentState; }
	// Whether the door in the opening is shut (a closed portal may still be asked to stay open).
	void SetPortalDoorClosedState(bool bClosed);
	bool IsPortalDoorClosed() const { return bDoorClosed; }

	int64 GetFrontRoomID() const { return FrontRoomId; }
	int64 GetBackRoomID() const { return BackRoomId; }

	virtual void BeginPlay() override;

private:
	void SetState(EAkAcousticPortalState NewState);

	int64 FrontRoomId = AkRoomId::None;
	int64 BackRoomId = AkRoomId::None;
	EAkAcousticPortalState CurrentState = EAkAcousticPortalState::Open;
	bool bDoorClosed = false;
	bool bValid = false;
};
