#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "LevelGenNetworkActorRegister.generated.h"

class ALevelGenNetworkActor;

/**
 * The level-generation network actors of one world. Rooms look
 * their network actor up while a biome streams and while a resume point restores (which spawns
 * and destroys actors between rooms); a walk over every actor of the world for each look-up cost
 * more than the rest of a restore, so the actors enter here when they are spawned or begin play
 * and leave when they end play or are destroyed.
 */
UCLASS()
class QUILLARK_API ULevelGenNetworkActorRegister : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// The register of the actor's world; null without a world or once it tears down.
	static ULevelGenNetworkActorRegister* Get(const UObject* WorldContextObject);

	void Add(ALevelGenNetworkActor* Actor);
	void Remove(const ALevelGenNetworkActor* Actor);
	// The live actor (not being destroyed) that a walk over the world's actors meets first, or null.
	ALevelGenNetworkActor* FindFirst() const;

	virtual void Deinitialize() override;

private:
	TArray<TWeakObjectPtr<ALevelGenNetworkActor>> Actors;
};
