/*
 * Holds preloaded effects for as long as the component is in play. BeginPlay takes the bullet
 * classes GetUsedBulletTypes finds in the compiled script, reads effect names from their default
 * objects and keeps a handle for each name in PreloadHandles, which EndPlay releases.
 */
#include "Game/Weapons/WeaponCommandScriptComponent.h"

#include "CommandScript.h"
#include "CommandScriptManager.h"
#include "Game/Bullets/BulletType.h"

void UWeaponCommandScriptComponent::BeginPlay()
{
	Super::BeginPlay();
	UKZWManagerComponent* Particles = UKZWManagerComponent::TryGetInstance(this);
	if (!IsValid(Particles))
	{
		return;
	}
	TArray<TSubclassOf<UBulletType>> Types;
	GetUsedBulletTypes(Types);
	for (const TSubclassOf<UBulletType>& Type : Types)
	{
		const FBulletSpawnData& Data = GetDefault<UBulletType>(Type.Get())->SpawnData;
		TArray<FName> Names;
		Names.Append({Data.BulletPfx, Data.FizzlePfx, Data.MuzzlePfx, Data.ExplodeVfx, Data.ImpactPfx});
		for (const FBulletDamage& Damage : Data.Damage)
		{
			Names.Add(Damage.DamagePfx);
		}
		// Names are not made unique: an effect shared by two bullet types takes two handles, and
		// EndPlay releases both.
		for (const FName Name : Names)
		{
			if (!Name.IsNone())
			{
				PreloadHandles.Add(Particles->PreloadEffect(Name));
			}
		}
	}
}

void UWeaponCommandScriptComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	for (FKZWEffectPreloadHandle& Handle : PreloadHandles)
	{
		Handle.Release();
	}
	PreloadHandles.Reset();
}

void UWeaponCommandScriptComponent::GetUsedBulletTypes(TArray<TSubclassOf<UBulletType>>& Output)
{
	Output.Reset();
	ACommandScriptManager* Manager = ACommandScriptManager::TryGetInstance(this);
	if (!Manager || !Script)
	{
		return;
	}
	FCommandScriptContext Context;
	Context.Manager = Manager;
	Context.Owner = this;
	Context.Parameters = Parameters;
	const TSharedPtr<const FCommandScriptData> Data = Manager->CompileScript(Script, Context);
	if (!Data.IsValid())
	{
		return;
	}
	// The compiled script may refer to objects of other kinds, so only classes derived from
	// UBulletType pass.
	for (UObject* Object : Data->ReferencedObjects)
	{
		UClass* Class = Cast<UClass>(Object);
		if (Class && Class->IsChildOf(UBulletType::StaticClass()))
		{
			Output.Add(Class);
		}
	}
}
