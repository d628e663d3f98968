#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialLobbyDeviceState.h"
#include "GameFramework/Actor.h"
#include "SocialLobbyDevice.generated.h"

// What a co-op client starts with when it joins at a lobby device.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialLobbyDevicePlayerLoadout
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	float MaxHealth = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	int32 ProficiencyLevel = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	int32 ConsumableSlots = 0;
};

// The device in the world at which co-op players gather and joining clients appear.
UCLASS(Blueprintable)
class QUILLARK_API ASocialLobbyDevice : public AActor
{
	GENERATED_BODY()

public:
	ASocialLobbyDevice();

	// Where a joining client's character appears: the device's place, lifted by JoinSpawnHeight.
	UFUNCTION(BlueprintPure, Category = "Lobby")
	FTransform GetFloorCorrectedJoinSpawnTransform() const;

	// A network error is about to be shown while the device is in use: its interaction is over.
	// The device's own flow is not built yet, so nothing ends here.
	virtual void NotifyCancelled() {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	FSocialLobbyDevicePlayerLoadout ClientLoadout;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lobby")
	float JoinSpawnHeight = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Lobby")
	ESocialLobbyDeviceState CurrentState = ESocialLobbyDeviceState::Inactive;
};
