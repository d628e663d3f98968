#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "RadudLocatorSpawnInfoComponent.generated.h"

/**
 * Where the generator spawned its actor: the room of the locator, the room it refers to (a
 * door's other side) and the locator's type and attributes. The rooms and the type replicate;
 * a client indexes nothing with rooms the current map does not have.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URadudLocatorSpawnInfoComponent : public UActorComponent, public ILevelGenLocatorSpawnInfoInterface
{
	GENERATED_BODY()

public:
	URadudLocatorSpawnInfoComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void InitializeComponent() override;
	virtual void UninitializeComponent() override;

	// Keeps the previous type and attributes when no locator is given.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	virtual void SetRadudSpawnInfo(int32 InRoomIndex, int32 InReferredRoomIndex, ULevelGenRoomLocator* Locator) override;

	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void RoomActivated(ERoomActivationEventType ActivationEventType) {}

	// Both rooms shown here (and not hiding), and loaded for every other player; -1 counts as ready.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	bool AreConnectingRoomsLoadedAndReady() const;

	// The two rooms of the actor's spawn info (for a door: its room and the room beyond it);
	// -1 and -1 for an actor without one.
	static void GetRadudSpawnIndices(const AActor* Actor, int32& OutRoomIndex, int32& OutReferredRoomIndex);

	UPROPERTY(ReplicatedUsing = OnRep_SpawnInfo, BlueprintReadOnly, Category = "LevelGen")
	int32 RoomIndex = -1;

	UPROPERTY(ReplicatedUsing = OnRep_SpawnInfo, BlueprintReadOnly, Category = "LevelGen")
	int32 ReferredRoomIndex = -1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	bool DoorSpawnedInLevelGen = true;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "LevelGen")
	FName LocatorType;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	TMap<FName, FString> LocatorAttributes;

private:
	UFUNCTION()
	void OnRep_SpawnInfo();
	// Registers (again) under the current rooms while initialised.
	void Reregister();

	bool bRegistered = false;
};
