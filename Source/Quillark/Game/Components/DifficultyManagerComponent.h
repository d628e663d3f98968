#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DifficultyManagerComponent.generated.h"

class APlayerCharacter;

// The run's dynamic difficulty on the game state; a difficulty data asset's feature events name
// the manager that fires them. Its game tags join the game's tag query.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDifficultyManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The difficulty manager of the world's game state; null without one.
	static UDifficultyManagerComponent* GetDifficultyManager(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void AddGameTag(FName Tag) { ScriptedGameTags.Add(Tag); }
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void RemoveGameTag(FName Tag) { ScriptedGameTags.Remove(Tag); }

	// Adds the scripted and the active tags to Tags while the manager is active; the global and
	// player-feature tags are the manager's own and stay out.
	void CollectGameTags(TSet<FName>& Tags) const;

	// The counters an effect's condition measures.
	// The local player character whose kills and hits the manager hears.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	APlayerCharacter* PlrCharacter = nullptr;
	// The last seen count of combat-room activations.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 RoomActivationCounter = 0;
	// Actors the local player killed since the last reset.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 EnemyKillCounter = 0;
	// Content's own counter; never below 0.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 ScriptedCounter = 0;
	// The difficulty step that scales an effect's step value; never below 0.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 Step = 0;
	// Whole seconds the manager has ticked while active.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 ActiveTime = 0;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ScriptedGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActiveGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> GlobalGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActivePlayerFeatureTags;
};
