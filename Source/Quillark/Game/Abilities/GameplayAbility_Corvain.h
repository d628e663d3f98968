#pragma once

#include "CoreMinimal.h"
#include "GameplayAbility.h"
#include "GameplayTagContainer.h"
#include "GameplayAbility_Corvain.generated.h"

// The input slot an ability is pressed by; AbilityN is input id N-1, which the player's
// ability input actions (ECorvainPlayerAbilityInput) press.
UENUM(BlueprintType)
enum class ECorvainGameplayAbilityInputBind : uint8
{
	Ability1 = 0,
	Ability2 = 1,
	Ability3 = 2,
	Ability4 = 3,
	Ability5 = 4,
	Ability6 = 5,
	Ability7 = 6,
	Ability8 = 7,
	Ability9 = 8,
	Ability10 = 9,
	NoAbilityInput = 10,
};

// The input actions of the player's abilities: each enumerator's name is an input action, and
// its value the input id it presses.
UENUM(BlueprintType)
enum class ECorvainPlayerAbilityInput : uint8
{
	Jump = 0,
	Consume = 1,
	Melee = 2,
	HookShot = 3,
	Evasion = 4,
	SubweaponFire = 5,
	FirstPersonCamera = 6,
	DPadDown = 7,
	DPadRight = 8,
	DPadLeft = 9,
};

// The base of every game ability: its input slot, which refusals may wait in the player's
// input queue, and the activation check all of them share (a level of at least 1, and a
// player character able to act). Every refusal by game code carries
// "Global.ActivateFail.CodeCheck", so content can queue such refusals. Content gives each
// ability class its input slot: the class's section of the game config (InputBind=Ability1).
UCLASS(Abstract, Blueprintable, Config = Game)
class QUILLARK_API UGameplayAbility_Corvain : public UGameplayAbility
{
	GENERATED_BODY()

public:
	UGameplayAbility_Corvain();

	virtual bool CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayTagContainer* SourceTags = nullptr, const FGameplayTagContainer* TargetTags = nullptr,
		FGameplayTagContainer* OptionalRelevantTags = nullptr) const override;
	// The engine's commit, unchanged: every ability of the game goes through this one place.
	virtual bool CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		FGameplayTagContainer* OptionalRelevantTags = nullptr) override;

	// The ability spec's input id of this class: -1 for NoAbilityInput.
	int32 GetInputId() const;

	// Adds "Global.ActivateFail.CodeCheck" to the relevant tags when they are asked for.
	static void AddCodeCheckFailureTag(FGameplayTagContainer* OptionalRelevantTags);

	// Activates itself whenever its level becomes positive; skips the able-to-act test.
	UPROPERTY(EditDefaultsOnly, Category = "Ability", meta = (DisableEditOnInstance))
	bool bAlwaysActive = false;

	// A refusal with any of these failure tags waits in the player's input queue.
	UPROPERTY(EditDefaultsOnly, Category = "Ability", meta = (DisableEditOnInstance))
	FGameplayTagContainer AcceptedFailureReasonsForQueue;

	UPROPERTY(EditDefaultsOnly, Config, Category = "Ability", meta = (DisableEditOnInstance))
	ECorvainGameplayAbilityInputBind InputBind = ECorvainGameplayAbilityInputBind::NoAbilityInput;

protected:
	// The concrete ability's own tests, after the shared ones passed.
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const { return true; }
	// The ability's level of Handle on the actor info's component; 0 without one.
	int32 GetSpecLevel(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const;
	// Local-only abilities run everywhere they are asked to; others need authority or a key.
	bool PassesActivationGuard(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo& ActivationInfo) const;

public:
	// The input-conflict test: when ActionName and "SecondaryInteract" are bound to the same
	// (gamepad) key, the action is refused while the avatar's interaction manager has a secondary
	// interaction owning that key; with different keys, or either unbound, it is allowed.
	static bool PassesInputConflictTest(const FGameplayAbilityActorInfo* ActorInfo, const FString& ActionName);
};
