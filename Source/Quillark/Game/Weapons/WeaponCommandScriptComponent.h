#pragma once

#include "CoreMinimal.h"
#include "CommandScriptComponent.h"
#include "KZWManagerComponent.h"
#include "WeaponCommandScriptComponent.generated.h"

class UBulletType;

/*
 * Runs a weapon command script from its place on the actor. Before play it loads the effects of
 * every bullet type the script can spawn, so that the first spawns do not stall, and it lists
 * those types for content.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UWeaponCommandScriptComponent : public UCommandScriptComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The bullet classes of the compiled script in the order its program names them (duplicates
	// kept); empty without a command-script manager.
	UFUNCTION(BlueprintCallable, Category = "WeaponScript")
	void GetUsedBulletTypes(TArray<TSubclassOf<UBulletType>>& Output);

	const TArray<FKZWEffectPreloadHandle>& GetPreloadHandles() const { return PreloadHandles; }

private:
	TArray<FKZWEffectPreloadHandle> PreloadHandles;
};
