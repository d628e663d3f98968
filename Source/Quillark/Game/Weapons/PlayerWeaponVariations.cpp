// The player weapon's variations' spawn arguments.
#include "Game/Weapons/PlayerWeapon.h"

#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Weapons/WeaponLog.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "UObject/Enum.h"

// These two tables are static, so all weapons share them. InitializeTemplateSpawnArgsFromObject
// clears and refills both, which ends the life of any pointer GetTemplateSpawnArgs gave out
// earlier.
TArray<APlayerWeapon::FProgressTemplateSpawnArgs> APlayerWeapon::TemplateSpawnArgs;
TMap<FName, FWeaponMetaModifierSpawnInfo> APlayerWeapon::MetaModSpawnInfos;

namespace
{
	const TCHAR* const VariationsFileName = TEXT("WeaponVariations.json");
	// What a mod whose "Type" names no kind stores: no kind at all.
	constexpr uint8 NoModifierType = 255;

	// Null covers a missing key, an empty value and a value of another kind alike. The result
	// points into the JSON value, so it lasts only as long as the parsed document.
	const TSharedPtr<FJsonObject>* FindObjectField(const FJsonObject& Object, const TCHAR* Key)
	{
		const TSharedPtr<FJsonValue>* Value = Object.Values.Find(Key);
		return Value != nullptr && Value->IsValid() && (*Value)->Type == EJson::Object && (*Value)->AsObject().IsValid() ? &(*Value)->AsObject() : nullptr;
	}

	// Each child's text as a name.
	void AddChildNames(const TArray<FSpawnArg>& Args, const TCHAR* Name, TSet<FName>& Out)
	{
		// A missing list adds no names.
		if (const FSpawnArg* List = FindSpawnArg(Args, FName(Name)))
		{
			for (const FSpawnArg& Child : List->Children)
			{
				Out.Add(FName(*Child.StringValue));
			}
		}
	}

	EMetaModifierType FindModifierType(const FString& Text)
	{
		// The enum is looked up once and kept for later calls. Text that names no enumerator gives
		// NoModifierType, so it can't pass for a real kind.
		static const UEnum* Enum = StaticEnum<EMetaModifierType>();
		const int64 Value = Enum != nullptr ? Enum->GetValueByNameString(Text) : INDEX_NONE;
		return Value == INDEX_NONE ? static_cast<EMetaModifierType>(NoModifierType) : static_cast<EMetaModifierType>(Value);
	}

	// False when an element ended the stages early.
	bool ReadProgressStages(const TArray<TSharedPtr<FJsonValue>>& Stages, TArray<APlayerWeapon::FProgressTemplateSpawnArgs>& Out)
	{
		for (const TSharedPtr<FJsonValue>& Stage : Stages)
		{
			const TSharedPtr<FJsonObject> Object = Stage.IsValid() && Stage->Type == EJson::Object ? Stage->AsObject() : nullptr;
			const TSharedPtr<FJsonValue>* Progress = Object.IsValid() ? Object->Values.Find(TEXT("Progress")) : nullptr;
			const TSharedPtr<FJsonObject>* Data = Object.IsValid() ? FindObjectField(*Object, TEXT("Data")) : nullptr;
			if (Progress == nullptr || !Progress->IsValid() || (*Progress)->Type != EJson::Number || Data == nullptr)
			{
				// One malformed stage ends the reading, and the stages before it stay. With the
				// third of four malformed, the first two are kept and the fourth is never looked
				// at.
				return false;
			}
			// The entry is added only after all of the stage's checks have passed, so no
			// half-filled stage gets into the list.
			APlayerWeapon::FProgressTemplateSpawnArgs& Entry = Out.AddDefaulted_GetRef();
			Entry.Progress = static_cast<float>((*Progress)->AsNumber());
			ReadSpawnArgsFromJsonObject(**Data, Entry.SpawnArgsByClass);
		}
		return true;
	}

	// False when an entry was skipped.
	bool ReadDisabledMods(const FJsonObject& DisabledMods, TMap<FName, FWeaponMetaModifierSpawnInfo>& Infos)
	{
		bool bClean = true;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : DisabledMods.Values)
		{
			if (!Entry.Value.IsValid() || Entry.Value->Type != EJson::Array)
			{
				bClean = false;
				continue;
			}
			const FString ClassName = SpawnArgClassKey(Entry.Key).ToString();
			for (const TSharedPtr<FJsonValue>& Mod : Entry.Value->AsArray())
			{
				// Only mods defined under "MetaMods" can be disabled.
				FWeaponMetaModifierSpawnInfo* Info = Mod.IsValid() ? Infos.Find(FName(*Mod->AsString())) : nullptr;
				// A name without an entry in Infos is passed over and does not count as a skipped
				// part.
				if (Info != nullptr)
				{
					Info->DisabledClasses.Add(ClassName);
				}
			}
		}
		return bClean;
	}

	int32 CountDisabledModEntries(const FJsonObject& DisabledMods)
	{
		int32 Count = 0;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : DisabledMods.Values)
		{
			// Each class costs one besides its mods, so empty lists count against the limit too:
			// two classes with 3 and 0 mods make 4 + 1 = 5.
			Count += 1 + (Entry.Value.IsValid() && Entry.Value->Type == EJson::Array ? Entry.Value->AsArray().Num() : 0);
		}
		return Count;
	}
}

void APlayerWeapon::InitializeTemplateSpawnArgs()
{
	const TSharedPtr<FJsonObject> Root = UCorvainHelperLibrary::LoadJsonFile(VariationsFileName);
	const FString Path = FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData"), VariationsFileName);
	// A missing file is a normal case and passes without a warning. A file that exists but gives
	// no object goes on with a null root, which the next method reports.
	if (!Root.IsValid() && !IFileManager::Get().FileExists(*Path))
	{
		// No file: no variations, as before the file existed.
		TemplateSpawnArgs.Reset();
		MetaModSpawnInfos.Reset();
		return;
	}
	InitializeTemplateSpawnArgsFromObject(Root.Get(), Path);
}

void APlayerWeapon::InitializeTemplateSpawnArgsFromObject(const FJsonObject* Root, const FString& FileName)
{
	// Both tables are cleared before any check, so the early returns below leave no variations
	// from a previous load.
	TemplateSpawnArgs.Reset();
	MetaModSpawnInfos.Reset();
	if (Root == nullptr)
	{
		UE_LOG(LogWeapons, Warning, TEXT("%s is no JSON object; weapons get no variations"), *FileName);
		return;
	}
	const TSharedPtr<FJsonValue>* Stages = Root->Values.Find(TEXT("ClassProps"));
	const bool bStagesArray = Stages != nullptr && Stages->IsValid() && (*Stages)->Type == EJson::Array;
	const TSharedPtr<FJsonObject>* MetaMods = FindObjectField(*Root, TEXT("MetaMods"));
	const TSharedPtr<FJsonObject>* DisabledMods = FindObjectField(*Root, TEXT("DisabledMods"));
	// All sizes are checked before anything is read, so a file over one limit gives no variations
	// at all instead of a part of them. A count equal to its limit still passes.
	if ((bStagesArray && (*Stages)->AsArray().Num() > MaxProgressStages) || (MetaMods != nullptr && (*MetaMods)->Values.Num() > MaxMetaModSpawnInfos)
		|| (DisabledMods != nullptr && CountDisabledModEntries(**DisabledMods) > MaxDisabledModEntries))
	{
		UE_LOG(LogWeapons, Warning, TEXT("%s holds more than %d stages, %d mods or %d disabled mods; weapons get no variations"), *FileName,
			MaxProgressStages, MaxMetaModSpawnInfos, MaxDisabledModEntries);
		return;
	}
	// Leaving out ClassProps is fine, but a ClassProps that is no array counts as a wrong shape.
	bool bClean = Stages == nullptr || bStagesArray;
	if (bStagesArray)
	{
		// The reader is called whatever bClean holds, so an earlier fault does not keep the later
		// parts from loading.
		bClean &= ReadProgressStages((*Stages)->AsArray(), TemplateSpawnArgs);
	}
	// The mods must load before the disabled lists, because ReadDisabledMods only marks entries it
	// finds in MetaModSpawnInfos.
	bClean &= LoadMetaModSpawnArgs(MetaMods != nullptr ? *MetaMods : nullptr);
	if (DisabledMods != nullptr)
	{
		bClean &= ReadDisabledMods(**DisabledMods, MetaModSpawnInfos);
	}
	if (!bClean)
	{
		UE_LOG(LogWeapons, Warning, TEXT("%s has parts of the wrong shape; they were skipped"), *FileName);
	}
}

bool APlayerWeapon::LoadMetaModSpawnArgs(const TSharedPtr<FJsonObject>& MetaMods)
{
	if (!MetaMods.IsValid())
	{
		return true;
	}
	bool bClean = true;
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : MetaMods->Values)
	{
		const TSharedPtr<FJsonObject> Mod = Entry.Value.IsValid() && Entry.Value->Type == EJson::Object ? Entry.Value->AsObject() : nullptr;
		const TSharedPtr<FJsonValue>* Weight = Mod.IsValid() ? Mod->Values.Find(TEXT("SpawnWeight")) : nullptr;
		// The comparison is negated so that a NaN weight is refused along with zero and negative
		// ones. A refused mod is skipped and the rest still load, unlike the stages, where the
		// first bad one ends the reading.
		if (Weight == nullptr || !Weight->IsValid() || (*Weight)->Type != EJson::Number || !((*Weight)->AsNumber() > 0.0))
		{
			bClean = false;
			continue;
		}
		FWeaponMetaModifierSpawnInfo& Info = MetaModSpawnInfos.FindOrAdd(FName(*Entry.Key));
		Info.SpawnWeight = static_cast<float>((*Weight)->AsNumber());
		// Every field becomes a spawn argument, SpawnWeight and Type included. The type and tag
		// lookups below search this list, so it has to be filled first.
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Mod->Values)
		{
			Info.SpawnArgs.Add(FSpawnArg::FromJsonValue(FName(*Field.Key), Field.Value));
		}
		// Without a Type field the entry keeps the type it was created with.
		if (const FSpawnArg* Type = FindSpawnArg(Info.SpawnArgs, TEXT("Type")))
		{
			Info.Type = FindModifierType(Type->StringValue);
		}
		AddChildNames(Info.SpawnArgs, TEXT("ModTags"), Info.ModTags);
		AddChildNames(Info.SpawnArgs, TEXT("ModBlockedTags"), Info.ModBlockedTags);
		AddChildNames(Info.SpawnArgs, TEXT("ModRequiredTags"), Info.ModRequiredTags);
	}
	return bClean;
}

const TArray<FSpawnArg>* APlayerWeapon::GetTemplateSpawnArgs(TSubclassOf<APlayerWeapon> WeaponClass, float Progress)
{
	const FProgressTemplateSpawnArgs* Chosen = nullptr;
	for (const FProgressTemplateSpawnArgs& Stage : TemplateSpawnArgs)
	{
		// The stage with the lowest Progress that is not below the asked value wins, whatever the
		// order in the file. With stages at 0.25, 0.5 and 1, asking for 0.3 or 0.5 picks 0.5, and
		// 1.2 finds none. Of two stages with equal Progress the first is kept.
		if (Stage.Progress >= Progress && (Chosen == nullptr || Stage.Progress < Chosen->Progress))
		{
			Chosen = &Stage;
		}
	}
	const UClass* Class = WeaponClass.Get();
	if (Chosen == nullptr || Class == nullptr || !Class->IsChildOf(APlayerWeapon::StaticClass()))
	{
		return nullptr;
	}
	// The lookup uses the class's own name and does not try its parents, so a subclass needs its
	// own entry. It gives null when the chosen stage has none.
	return Chosen->SpawnArgsByClass.Find(Class->GetFName());
}
