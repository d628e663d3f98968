#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "DifficultyManagerComponent.generated.h"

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

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ScriptedGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActiveGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> GlobalGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActivePlayerFeatureTags;
};
