#include "CorvainHelperLibrary.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Damage/CorvainDamageType.h"
#include "GameFramework/Actor.h"

FCorvainDamageDescriptor UCorvainHelperLibrary::MakeDamageDescriptorFromMeleeDamage(FMeleeDamage DamageData)
{
	UClass* DamageType = DamageData.DamageType.Get();
	const UCorvainDamageType* Defaults = IsValid(DamageType) ? Cast<UCorvainDamageType>(DamageType->GetDefaultObject()) : nullptr;
	FCorvainDamageDescriptor Descriptor;
	if (Defaults == nullptr)
	{
		return Descriptor;
	}
	Descriptor.Damage = Defaults->Damage * DamageData.DamageMultiplier;
	Descriptor.DamageDuration = Defaults->DamageDuration;
	Descriptor.MaxDoTStacks = Defaults->MaxDoTStacks;
	Descriptor.InstantlyTickAtStart = Defaults->InstantlyTickAtStart;
	Descriptor.DamageDelay = Defaults->DamageDelay;
	Descriptor.Impulse = Defaults->Impulse;
	Descriptor.DamageTypeClass = DamageType;
	Descriptor.DamageTarget = 0;
	Descriptor.ImpactType = Defaults->ImpactType;
	Descriptor.SourceType = EDamageSourceType::Melee;
	Descriptor.ForceLocationMultiplierProcessing = false;
	Descriptor.RadialData.DamageRadius = Defaults->DamageRadius;
	Descriptor.RadialData.OuterDamage = Defaults->OuterDamage;
	Descriptor.RadialData.Falloff = Defaults->Falloff;
	Descriptor.RadialData.CollisionChannel = ECC_WorldDynamic;
	Descriptor.ExplosionData.ParticleName = NAME_None;
	Descriptor.ExplosionData.AudioEvent = nullptr;
	Descriptor.ExplosionData.FluidForce = 10000.f;
	Descriptor.DamagePfx = DamageData.DamagePfx;
	Descriptor.bIgnoreInvulnerability = false;
	Descriptor.bIgnoreAbsorbers = false;
	return Descriptor;
}

bool UCorvainHelperLibrary::IsClassReplicatedByDefault(TSubclassOf<AActor> Target)
{
	const AActor* Defaults = Target.GetDefaultObject();
	return Defaults != nullptr && Defaults->GetIsReplicated();
}

UCorvainGameInstance* UCorvainHelperLibrary::GetCorvainGameInstance(const UObject* WorldContextObject)
{
	return UCorvainGameInstance::Get(WorldContextObject);
}

ACorvainGameState* UCorvainHelperLibrary::GetCorvainGameState(const UObject* AnyWorldObject)
{
	return ACorvainGameState::Get(AnyWorldObject);
}
