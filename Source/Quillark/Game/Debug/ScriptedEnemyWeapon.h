#pragma once

#include "CoreMinimal.h"
#include "CommandScript.h"
#include "Game/Weapons/EnemyWeapon.h"
#include "ScriptedEnemyWeapon.generated.h"

class UWeaponCommandScriptComponent;
class UWeaponCommandScriptParameters;

/*
 * An enemy weapon whose firing runs a weapon command script, standing in for the weapon
 * Blueprints content would make: StartFiring runs the script component with the next value of
 * the weapon's seed and runs it again whenever it ends while the weapon still fires; StopFiring
 * stops it. It aims along its enemy's aim. Content names the script and the parameters' values
 * (a subobject of the class default) on the weapon itself.
 */
UCLASS(Blueprintable)
class QUILLARK_API AScriptedEnemyWeapon : public AEnemyWeapon
{
	GENERATED_BODY()

public:
	AScriptedEnemyWeapon();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation() override;
	virtual FRotator GetAimDir_Implementation() const override;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Weapon")
	UWeaponCommandScriptComponent* ScriptComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Weapon")
	UWeaponCommandScriptParameters* ScriptParameters = nullptr;

	// The script the component runs; None keeps the component's own.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	TSubclassOf<UCommandScript> WeaponScript;

	// Values every copy of the weapon starts its parameters from; null keeps the defaults.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	UWeaponCommandScriptParameters* ScriptParametersTemplate = nullptr;

	// Runs of the script started since play began (a run per burst).
	int32 GetNumScriptRuns() const { return NumScriptRuns; }

private:
	void RunScript();

	int32 NumScriptRuns = 0;
};
