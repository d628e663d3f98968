// The modifier's attach hooks: what attaching to an owner changes once, and what detaching
// gives back.
#include "ActorControllerComponent.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "TimeDilationManagerComponent.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/WorldSettings.h"
#include "UObject/UObjectIterator.h"

namespace
{
	constexpr float SanityEpsilon = 0.0001f;

	AWorldSettings* AuthoritySettings(const UWorld* World)
	{
		AWorldSettings* Settings = World != nullptr ? World->GetWorldSettings(false, false) : nullptr;
		return Settings != nullptr && Settings->HasAuthority() ? Settings : nullptr;
	}

	// The modifiers of World whose GravityModifier is in its gravity.
	template <typename FVisit>
	void ForEachGravityModifier(const UWorld* World, FVisit&& Visit)
	{
		for (TObjectIterator<UMetaModifierComponent> It; It; ++It)
		{
			if (It->bGravityApplied && It->GetWorld() == World)
			{
				Visit(**It);
			}
		}
	}

	// The world's gravity is the base times every applied modifier's factor; with none left the
	// mark is cleared and the configured gravity is back.
	void SetModifiedGravity(const UWorld* World, AWorldSettings& Settings, float Base)
	{
		float Product = 1.f;
		int32 Applied = 0;
		ForEachGravityModifier(World, [&](const UMetaModifierComponent& Modifier) {
			Product *= Modifier.GravityModifier;
			++Applied;
		});
		Settings.bWorldGravitySet = Applied > 0;
		Settings.WorldGravityZ = Applied > 0 ? Base * Product : Base;
		Settings.FlushNetDormancy();
	}
}

void UMetaModifierComponent::OnOwnerAttached()
{
	GetOrSpawnVisualActor();
	SendVisualActorAttach(true);
	AActor* Owner = GetOwner();
	if (UActorControllerComponent* Controller = IsValid(Owner) ? Owner->FindComponentByClass<UActorControllerComponent>() : nullptr)
	{
		Controller->OnStateChanged.AddUniqueDynamic(this, &UMetaModifierComponent::HandleActorControllerStateChanged);
	}
	if (IsValid(Owner) && AttachEffectContainerClass.Get() != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(AttachEffectContainerClass.Get(), Owner, false);
	}
	// Re-attaching to the same owner (a re-check) must not add the change again: it counts once
	// until a disconnect takes it back.
	const bool bPlayerOwner = IsValid(Cast<APlayerCharacter>(CachedOwnerCharacter));
	if (bPlayerOwner && AppliedModifySanity == 0.f && FMath::Abs(ModifySanity) > SanityEpsilon)
	{
		ModifyOwnerSanity(ModifySanity);
		AppliedModifySanity = ModifySanity;
	}
	ModifyOwnerSanity(ModifySanityOneShot);
	ModifySanityOneShot = 0.f;
	ApplyGravity();
	SetComponentTickEnabled(NeedsTick());
}

void UMetaModifierComponent::OnOwnerDetached()
{
	if (IsValid(CachedOwnerCharacter))
	{
		ModifyOwnerSanity(ModifySanityWhenDetached);
		SendVisualActorAttach(false);
	}
	AActor* Owner = GetOwner();
	if (UActorControllerComponent* Controller = IsValid(Owner) ? Owner->FindComponentByClass<UActorControllerComponent>() : nullptr)
	{
		Controller->OnStateChanged.RemoveAll(this);
	}
	UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AppliedGameplayEffects);
	if (IsValid(Owner) && DetachEffectContainerClass.Get() != nullptr)
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(DetachEffectContainerClass.Get(), Owner, false);
	}
	if (UMetaModifierComponent* SkillNode = DisabledSkillNodeComponent)
	{
		DisabledSkillNodeComponent = nullptr;
		SkillNode->Attach();
	}
	if (TimeDilationHandle != -1)
	{
		if (UTimeDilationManagerComponent* Dilation = UTimeDilationManagerComponent::TryGetInstance(this))
		{
			Dilation->PopTimeDilation(TimeDilationHandle);
		}
		TimeDilationHandle = -1;
	}
	RestoreGravity();
}

void UMetaModifierComponent::ApplyGravity()
{
	const UWorld* World = GetWorld();
	AWorldSettings* Settings = AuthoritySettings(World);
	if (GravityModifier == 1.f || bGravityApplied || Settings == nullptr)
	{
		return;
	}
	// The unmodified gravity is kept once: a second modifier takes the first one's base, not the
	// already modified value.
	float Base = Settings->GetGravityZ();
	bool bFound = false;
	ForEachGravityModifier(World, [&](const UMetaModifierComponent& Other) {
		Base = bFound ? Base : Other.SavedWorldGravityZ;
		bFound = true;
	});
	SavedWorldGravityZ = Base;
	bGravityApplied = true;
	SetModifiedGravity(World, *Settings, Base);
}

void UMetaModifierComponent::RestoreGravity()
{
	if (!bGravityApplied)
	{
		return;
	}
	bGravityApplied = false;
	const UWorld* World = GetWorld();
	if (AWorldSettings* Settings = AuthoritySettings(World))
	{
		SetModifiedGravity(World, *Settings, SavedWorldGravityZ);
	}
}
