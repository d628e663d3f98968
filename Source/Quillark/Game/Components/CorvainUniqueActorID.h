#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "CorvainUniqueActorID.generated.h"

class ULevelGenMapIngame;
enum class EBiomeState : uint8;

/*
 * A placed actor's identity that differs per room: a room sublevel streams in as a level instance
 * for every room that uses it, so its placed actors carry the same stored ActorID in each; the
 * room index is added to the ID's fourth word once per component life. A spawned actor, or any
 * actor in single-room play, keeps its ID. An editor save renews the IDs that copies share.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainUniqueActorID : public UActorComponent
{
	GENERATED_BODY()

public:
	UCorvainUniqueActorID();

	virtual void InitializeComponent() override;
	virtual void PreSave(const class ITargetPlatform* TargetPlatform) override;

	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	void HandleBiomeIDModification(const ULevelGenMapIngame* Map);

	bool IsRoomIndexApplied() const { return bRoomIndexApplied; }

	UPROPERTY(VisibleAnywhere, Category = "Identity")
	FGuid ActorID;

private:
	bool bRoomIndexApplied = false;
};
