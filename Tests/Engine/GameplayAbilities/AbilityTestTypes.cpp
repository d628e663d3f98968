/*
 * Implements test doubles that turn engine callbacks into text lines and counters. The component
 * logs failed and ended abilities, and the attribute set and the execution add their own lines to
 * the same list, so a test can check order across all of them. Activations go into fields on the
 * ability instance instead. The actor ties component, owner and avatar together at begin-play.
 */
#include "AbilityTestTypes.h"

#include "Net/UnrealNetwork.h"

// The list is built on first use and lasts for the whole process, so a test must reset it before
// relying on its content.
TArray<FString>& AbilityTestLog()
{
	static TArray<FString> Log;
	return Log;
}

void UTestAbilitySystemComponent::NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason)
{
	// Logged before Super, so lines caused by the base class's handling come after this one.
	// Ability must not be null, as its class name is read.
	AbilityTestLog().Add(FString::Printf(TEXT("failed %s tags=%s"), *Ability->GetClass()->GetName(), *FailureReason.ToStringSimple()));
	Super::NotifyAbilityFailed(Handle, Ability, FailureReason);
}

void UTestAbilitySystemComponent::NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled)
{
	AbilityTestLog().Add(FString::Printf(TEXT("ended %s cancelled=%d"), *Ability->GetClass()->GetName(), bWasCancelled ? 1 : 0));
	Super::NotifyAbilityEnded(Handle, Ability, bWasCancelled);
}

// Doesn't call EndAbility, so the ability stays active until a test ends or cancels it. The hook
// runs last and therefore sees the counter and flags already set.
void UTestAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	++Activations;
	const FGameplayAbilitySpec* Spec = ActorInfo->AbilitySystemComponent->FindAbilitySpecFromHandle(Handle);
	bInputHeldAtActivation = Spec != nullptr && Spec->InputPressed;
	bAuthorityOrKeyAtActivation = HasAuthorityOrPredictionKey(ActorInfo, &ActivationInfo);
	if (OnActivate)
	{
		OnActivate();
	}
}

ATestAbilityActor::ATestAbilityActor()
{
	bReplicates = true;
	AbilitySystem = CreateDefaultSubobject<UTestAbilitySystemComponent>(TEXT("AbilitySystem"));
}

void ATestAbilityActor::BeginPlay()
{
	Super::BeginPlay();
	// Runs for the host's actor and for the client's copy, so each component gets its own actor
	// info.
	AbilitySystem->InitAbilityActorInfo(this, this);
}

void UTestAttributeSet::PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const
{
	// Logs the requested value before the clamp: setting Scale to -2 logs -2 but passes on 0.
	AbilityTestLog().Add(FString::Printf(TEXT("base %s %g"), *Attribute.GetName(), NewValue));
	if (Attribute == GetScaleAttribute())
	{
		NewValue = FMath::Max(NewValue, 0.f);
	}
}

void UTestAttributeSet::PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue)
{
	AbilityTestLog().Add(FString::Printf(TEXT("current %s %g"), *Attribute.GetName(), NewValue));
	if (Attribute == GetScaleAttribute())
	{
		// The current value needs its own clamp, since modifiers can push it below 0 while the
		// base stays valid.
		NewValue = FMath::Max(NewValue, 0.f);
	}
}

void UTestAttributeSet::PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data)
{
	AbilityTestLog().Add(FString::Printf(TEXT("executed %s"), *Data.EvaluatedAttribute.GetName()));
}

void UTestAttributeSet::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// REPNOTIFY_Always calls the notify even if the client already holds the received value, which
	// a predicted change can cause.
	DOREPLIFETIME_CONDITION_NOTIFY(UTestAttributeSet, Speed, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UTestAttributeSet, Scale, COND_None, REPNOTIFY_Always);
}

void UTestAttributeSet::OnRep_Speed(const FGameplayAttributeData& OldSpeed)
{
	++SpeedNotifies;
	// Hands the received base to the component, which recalculates the current value with the
	// client's active modifiers.
	GAMEPLAYATTRIBUTE_REPNOTIFY(UTestAttributeSet, Speed, OldSpeed);
}

void UTestAttributeSet::OnRep_Scale(const FGameplayAttributeData& OldScale)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UTestAttributeSet, Scale, OldScale);
}

void UTestExecution::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	AbilityTestLog().Add(FString::Printf(TEXT("execution target=%s source=%s"), *GetNameSafe(ExecutionParams.GetTargetAbilitySystemComponent()),
		*GetNameSafe(ExecutionParams.GetSourceAbilitySystemComponent())));
	// The operation is left at its default, additive, so a Speed base of 100 becomes 105.
	FGameplayModifierEvaluatedData Modifier;
	Modifier.Attribute = UTestAttributeSet::GetSpeedAttribute();
	Modifier.Magnitude = 5.f;
	OutExecutionOutput.AddOutputModifier(Modifier);
}
