#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/PlayerInputInterface.h"
#include "PlayerAbilitySystemComponent.generated.h"

// The player character's ability system: its abilities pressed by the ability input actions,
// and a one-entry queue that keeps a refused ability for a short while and tries it again when
// another ability ends or a performer's cooldown runs out, so an early press is not lost.
// The queue lives only on the machine that controls the player.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerAbilitySystemComponent : public UCorvainAbilitySystemComponent, public IPlayerInputInterface
{
	GENERATED_BODY()

public:
	UPlayerAbilitySystemComponent();

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Counts the queue's time down, and only that.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// Also while an activation is queued.
	virtual bool GetShouldTick() const override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	virtual void NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason) override;
	virtual void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled) override;

	// Tries the queued ability again; it leaves the queue only when it activates.
	void RetryQueuedAbility();

	FGameplayAbilitySpecHandle GetQueuedAbilityHandle() const { return QueuedAbilityHandle; }
	float GetQueuedAbilityTimeLeft() const { return QueuedAbilityTimeLeft; }

private:
	bool ShouldQueue(const FGameplayAbilitySpecHandle Handle, const UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason) const;
	void ClearQueue();

	FGameplayAbilitySpecHandle QueuedAbilityHandle;
	float QueuedAbilityTimeLeft = 0.f;
	// Set while the queue tries its ability: an ability that ends at once must not retry it again.
	bool bRetrying = false;
};
