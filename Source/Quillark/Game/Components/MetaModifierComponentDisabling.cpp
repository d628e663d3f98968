// The other modifier this one disables: chosen on the host among its container's modifiers of a
// disabled type, taken by replication on a client.
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierContainerComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogMetaModifierDisabling, Log, All);

void UMetaModifierComponent::SelectDisabledMetaModifier(UMetaModifierContainerComponent* Container, FName Candidate)
{
	// The host decides the victim; a client takes it by replication, so both agree.
	if (!IsValid(Container) || Container->IsBeingDestroyed() || !HasModifierAuthority())
	{
		return;
	}
	if (!SelectedDisabledMetaModifier.IsNone())
	{
		ReattachChosenModifier(Candidate);
		return;
	}
	// Nothing below calls out before the walk ends: a scratch list serves every call.
	static thread_local TArray<UMetaModifierBaseComponent*> Held;
	Held.Reset();
	Container->GetMetaModifiersInternal(Held);
	TArray<FName, TInlineAllocator<16>> Taken;
	for (const UMetaModifierBaseComponent* Base : Held)
	{
		const UMetaModifierComponent* Other = Cast<UMetaModifierComponent>(Base);
		if (Other != nullptr && !Other->DisableMetaModifierTypes.IsEmpty() && !Other->SelectedDisabledMetaModifier.IsNone())
		{
			Taken.Add(Other->SelectedDisabledMetaModifier);
		}
	}
	TArray<UMetaModifierComponent*, TInlineAllocator<64>> Candidates;
	for (UMetaModifierBaseComponent* Base : Held)
	{
		UMetaModifierComponent* Other = Cast<UMetaModifierComponent>(Base);
		if (Other != nullptr && Other != this && !Taken.Contains(Other->CodeName) && DisableMetaModifierTypes.Contains(Other->Type))
		{
			Candidates.Add(Other);
		}
	}
	if (!Candidates.IsEmpty())
	{
		const int32 Count = Candidates.Num();
		UMetaModifierComponent* Picked = Candidates[FMath::Min(FMath::TruncToInt(static_cast<float>(FMath::Rand()) * Count / 32767.f), Count - 1)];
		UE_LOG(LogMetaModifierDisabling, Verbose, TEXT("Disabled %s of %d choices"), *Picked->CodeName.ToString(), Count);
		SelectedDisabledMetaModifier = Picked->CodeName;
		if (SelectedDisabledMetaModifier != Candidate)
		{
			Picked->AttachNextTick();
		}
		return;
	}
	if (!Candidate.IsNone() && !Taken.Contains(Candidate))
	{
		UE_LOG(LogMetaModifierDisabling, Verbose, TEXT("Disabling given meta-modifier '%s'"), *Candidate.ToString());
		SelectedDisabledMetaModifier = Candidate;
		return;
	}
	UE_LOG(LogMetaModifierDisabling, Verbose, TEXT("Could not disable a meta-modifier"));
}

void UMetaModifierComponent::ReattachChosenModifier(FName Candidate)
{
	if (!IsValid(OwnerComponent) || OwnerComponent->IsBeingDestroyed() || SelectedDisabledMetaModifier == Candidate)
	{
		return;
	}
	UMetaModifierBaseComponent* Chosen = OwnerComponent->GetMetaModifier(SelectedDisabledMetaModifier);
	if (IsValid(Chosen) && Chosen->ConnectionComponent != nullptr && Chosen->ConnectionComponent->ContainsMetaModifier(Chosen))
	{
		Chosen->AttachNextTick();
	}
}

void UMetaModifierComponent::OnRep_SelectedDisabledMetaModifier()
{
	// The host's choice arrived: the chosen modifier looks at its conditions again here too, and
	// finds itself disabled.
	if (SelectedDisabledMetaModifier.IsNone() || !IsValid(OwnerComponent))
	{
		return;
	}
	if (UMetaModifierBaseComponent* Chosen = OwnerComponent->GetMetaModifier(SelectedDisabledMetaModifier))
	{
		Chosen->AttachNextTick();
	}
}
