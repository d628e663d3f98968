/*
 * Swaps a small, fixed set of traits and templates into the static tables of APlayerWeapon for the
 * life of one object, and turns a weapon's traits into one string that tests can compare. The
 * constructor copies the old tables before it clears them and the destructor assigns them back, so
 * two such objects must end in the reverse order of their making.
 */
#include "WeaponPickupTestTables.h"

#include "Game/Components/MetaModifierComponent.h"
#include "WeaponPickupTestTypes.h"

FWeaponPickupTestTables::FWeaponPickupTestTables()
	: SavedInfos(APlayerWeapon::MetaModSpawnInfos)
	, SavedTemplates(APlayerWeapon::TemplateSpawnArgs)
{
	APlayerWeapon::MetaModSpawnInfos.Reset();
	AddMod(TEXT("Keen"), EMetaModifierType::WeaponMod_Pos_Req, TEXT("ItemDropRateModifier"), 0.5);
	AddMod(TEXT("Heavy"), EMetaModifierType::WeaponMod_Neg_Req, TEXT("MovementSpeedMultiplier"), 2.0);
	APlayerWeapon::FProgressTemplateSpawnArgs Stage;
	Stage.Progress = 1.f;
	// The template is looked up by the weapon class's name, not by its pointer.
	Stage.SpawnArgsByClass.Add(APickupTestRifleGun::StaticClass()->GetFName(), {NumberArg(TEXT("ModCountPositive"), 1), NumberArg(TEXT("ModCountNegative"), 1)});
	APlayerWeapon::TemplateSpawnArgs = {Stage};
}

FWeaponPickupTestTables::~FWeaponPickupTestTables()
{
	APlayerWeapon::MetaModSpawnInfos = SavedInfos;
	APlayerWeapon::TemplateSpawnArgs = SavedTemplates;
}

FSpawnArg FWeaponPickupTestTables::NumberArg(const TCHAR* Name, double Value)
{
	FSpawnArg Arg;
	Arg.Name = FName(Name);
	Arg.Type = ESpawnArgType::Number;
	Arg.Value = Value;
	return Arg;
}

void FWeaponPickupTestTables::AddMod(const TCHAR* Name, EMetaModifierType Type, const TCHAR* Property, double Value)
{
	FWeaponMetaModifierSpawnInfo Info;
	Info.Type = Type;
	Info.SpawnWeight = 1.f;
	Info.SpawnArgs = {NumberArg(Property, Value)};
	APlayerWeapon::MetaModSpawnInfos.Add(FName(Name), Info);
}

FString DescribePickupTestTraits(const AActor* Weapon)
{
	TArray<UMetaModifierComponent*> Mods;
	if (Weapon != nullptr)
	{
		Weapon->GetComponents(Mods);
	}
	TArray<FString> Text;
	for (const UMetaModifierComponent* Mod : Mods)
	{
		Text.Add(FString::Printf(TEXT("%s %g %g"), *Mod->CodeName.ToString(), Mod->ItemDropRateModifier, Mod->MovementSpeedMultiplier));
	}
	// Sorted so that the text does not depend on the order of the components; a null weapon gives
	// an empty string.
	Text.Sort();
	return FString::Join(Text, TEXT(", "));
}
