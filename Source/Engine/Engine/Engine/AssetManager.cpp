/*
 * Finds the primary assets of each configured type and loads them on request. Types come from the
 * game config, and the folders of a type are scanned at the first query for it; ids, object paths
 * and rules then stay cached. Lists, paths and objects are all looked up through that scan, and
 * loads turn ids into paths before handing them to the streamable manager. The const queries fill
 * these caches through const_cast, so even a lookup can change the manager's state.
 */
#include "Engine/AssetManager.h"

#include "Engine/ObjectLibrary.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/ScriptStruct.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetManager, Log, All);

namespace
{
	const TCHAR* const SettingsSection = TEXT("/Script/Engine.AssetManagerSettings");

	// The class of an asset file's outermost object, read from its first "Begin Object" line
	// without loading it; null when the file names none.
	// The class of the object an asset file holds; for a class asset ("Begin Class Parent=..."),
	// the parent class, with bOutIsClass set.
	UClass* AssetFileClass(const FString& Filename, bool& bOutIsClass)
	{
		bOutIsClass = false;
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Filename))
		{
			return nullptr;
		}
		TArray<FString> Lines;
		Text.ParseIntoArrayLines(Lines);
		for (const FString& Raw : Lines)
		{
			const FString Line = Raw.TrimStartAndEnd();
			const bool bObject = Line.StartsWith(TEXT("Begin Object"), ESearchCase::CaseSensitive);
			const bool bClass = Line.StartsWith(TEXT("Begin Class"), ESearchCase::CaseSensitive);
			if (!bObject && !bClass)
			{
				continue;
			}
			const TCHAR* Key = bClass ? TEXT("Parent=") : TEXT("Class=");
			int32 Start = Line.Find(Key);
			if (Start == INDEX_NONE)
			{
				// The first Begin line decides: without the key the search stops, rather than
				// taking the class of some nested object.
				return nullptr;
			}
			Start += FCString::Strlen(Key);
			int32 End = Start;
			while (End < Line.Len() && Line[End] != TEXT(' ') && Line[End] != TEXT('\t'))
			{
				++End;
			}
			bOutIsClass = bClass;
			// From "Begin Class Parent=/Script/Game.Item Name=X" this cuts "/Script/Game.Item".
			// FindObject does not load, so a class that is not in memory gives null and the scan
			// passes the file over.
			return FindObject<UClass>(nullptr, *Line.Mid(Start, End - Start));
		}
		return nullptr;
	}
}

UAssetManager& UAssetManager::Get()
{
	static UAssetManager* Instance = nullptr;
	if (Instance == nullptr)
	{
		Instance = NewObject<UAssetManager>(GetTransientPackage(), TEXT("AssetManager"));
		// The static pointer alone is no reference to the garbage collector; the root set keeps
		// the instance alive.
		Instance->AddToRoot();
	}
	return *Instance;
}

// Does not start a scan: until the type is first scanned, an id whose rules were not set gets the
// default ones.
FPrimaryAssetRules UAssetManager::GetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId) const
{
	const FPrimaryAssetRules* Found = AssetRules.Find(PrimaryAssetId);
	return Found ? *Found : FPrimaryAssetRules();
}

// Replaces rules already there. Rules set before the type is scanned also stand, since the scan
// adds its own only where none exist.
void UAssetManager::SetPrimaryAssetRules(FPrimaryAssetId PrimaryAssetId, const FPrimaryAssetRules& Rules)
{
	AssetRules.Add(PrimaryAssetId, Rules);
}

void UAssetManager::ReadConfiguredTypes() const
{
	if (bReadConfiguredTypes || GConfig == nullptr)
	{
		return;
	}
	UAssetManager* Self = const_cast<UAssetManager*>(this);
	TArray<FString> Entries;
	GConfig->GetArray(SettingsSection, TEXT("PrimaryAssetTypesToScan"), Entries, GGameIni);
	// Read once the game's config names the types: a look before that config was read leaves
	// the reading to the next one.
	Self->bReadConfiguredTypes = Entries.Num() > 0;
	for (const FString& Entry : Entries)
	{
		FPrimaryAssetTypeInfo TypeInfo;
		const TCHAR* After = TBaseStructure<FPrimaryAssetTypeInfo>::Get()->ImportText(*Entry, &TypeInfo, nullptr, PPF_Delimited, GLog, TEXT("PrimaryAssetTypesToScan"));
		if (After == nullptr || TypeInfo.PrimaryAssetType.IsNone())
		{
			// A skipped entry is not tried again, because the flag was set from the number of raw
			// entries, readable or not.
			UE_LOG(LogAssetManager, Warning, TEXT("[%s] PrimaryAssetTypesToScan=%s does not read as a primary asset type; skipped"), SettingsSection, *Entry);
			continue;
		}
		Self->ConfiguredTypes.Add(TypeInfo);
	}
}

// A type's entries and rules depend only on its own configured entries, scanned in their order.
void UAssetManager::ScanConfiguredType(FName PrimaryAssetType) const
{
	ReadConfiguredTypes();
	// With no config read yet the type is not marked as scanned, so a later query can still scan
	// it.
	if (!bReadConfiguredTypes || ScannedTypes.Contains(PrimaryAssetType))
	{
		return;
	}
	UAssetManager* Self = const_cast<UAssetManager*>(this);
	// Marked before the work and also for a type with no configured entry, so repeated queries for
	// an unknown type end at the check above.
	Self->ScannedTypes.Add(PrimaryAssetType);
	for (const FPrimaryAssetTypeInfo& TypeInfo : ConfiguredTypes)
	{
		if (TypeInfo.PrimaryAssetType == PrimaryAssetType)
		{
			// Several entries may name one type; their finds gather in the same list.
			Self->ScanPrimaryAssetType(TypeInfo);
		}
	}
}

void UAssetManager::ScanPrimaryAssetType(const FPrimaryAssetTypeInfo& TypeInfo)
{
	// An unknown class leaves the type without a list, so GetPrimaryAssetIdList returns false. A
	// known class with no assets gives an empty list and true.
	UClass* BaseClass = FindObject<UClass>(nullptr, *TypeInfo.AssetBaseClass);
	if (BaseClass == nullptr)
	{
		UE_LOG(LogAssetManager, Warning, TEXT("Primary asset type %s: no class %s"), *TypeInfo.PrimaryAssetType.ToString(), *TypeInfo.AssetBaseClass);
		return;
	}
	// This reference points into the map, so nothing may add another type to AssetsByType before
	// the scan ends.
	TArray<FAssetEntry>& Entries = AssetsByType.FindOrAdd(TypeInfo.PrimaryAssetType);
	auto AddEntry = [this, &Entries, &TypeInfo](FName Name, const FString& ObjectPath) {
		const FPrimaryAssetId Id(TypeInfo.PrimaryAssetType, Name);
		// The first find of a name wins: with Sword.asset in two folders of one type, both give
		// the same id and the second is ignored.
		if (!Entries.ContainsByPredicate([&Id](const FAssetEntry& Known) { return Known.Id == Id; }))
		{
			Entries.Add({Id, FSoftObjectPath(ObjectPath)});
			if (!AssetRules.Contains(Id))
			{
				AssetRules.Add(Id, TypeInfo.Rules);
			}
		}
	};
	for (const FDirectoryPath& Directory : TypeInfo.Directories)
	{
		if (BaseClass->IsChildOf(UWorld::StaticClass()))
		{
			UObjectLibrary* Maps = UObjectLibrary::CreateLibrary(UWorld::StaticClass(), false, true);
			Maps->LoadAssetDataFromPath(Directory.Path);
			TArray<FAssetData> Found;
			Maps->GetAssetDataList(Found);
			for (const FAssetData& Map : Found)
			{
				// A map's id uses the full package name, such as "/Game/Maps/Arena" with the path
				// "/Game/Maps/Arena.Arena", while other assets below use the bare file name.
				AddEntry(Map.PackageName, Map.PackageName.ToString() + TEXT(".") + Map.AssetName.ToString());
			}
			continue;
		}
		FString Folder;
		if (!FPackageName::TryConvertLongPackageNameToFilename(Directory.Path, Folder))
		{
			UE_LOG(LogAssetManager, Warning, TEXT("Primary asset type %s: %s is not a content folder"), *TypeInfo.PrimaryAssetType.ToString(), *Directory.Path);
			continue;
		}
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*.asset"), true, false);
		// Sorting makes the choice between files of the same name independent of the order in
		// which the file system lists them.
		Files.Sort();
		for (const FString& File : Files)
		{
			bool bIsClass = false;
			UClass* Class = AssetFileClass(File, bIsClass);
			// A class asset counts only for a type that has such classes; its asset is the class.
			if (Class == nullptr || !Class->IsChildOf(BaseClass) || bIsClass != TypeInfo.bHasBlueprintClasses)
			{
				continue;
			}
			const FString Name = FPaths::GetBaseFilename(File);
			// For the directory "/Game/Items" and a file Swords/Long.asset below it, Relative is
			// "/Swords" and the path becomes "/Game/Items/Swords/Long.Long", with "_C" added for a
			// class asset.
			const FString Relative = FPaths::GetPath(File).RightChop(Folder.Len());
			AddEntry(FName(*Name), FString::Printf(TEXT("%s%s/%s.%s%s"), *Directory.Path, *Relative, *Name, *Name, bIsClass ? TEXT("_C") : TEXT("")));
		}
	}
	// Sorts the whole list again after each configured entry, by the text of the names, so merged
	// entries end up in one order.
	Entries.StableSort([](const FAssetEntry& A, const FAssetEntry& B) { return A.Id.PrimaryAssetName.LexicalLess(B.Id.PrimaryAssetName); });
}

// Appends to the caller's list without clearing it.
bool UAssetManager::GetPrimaryAssetIdList(FPrimaryAssetType PrimaryAssetType, TArray<FPrimaryAssetId>& PrimaryAssetIdList) const
{
	ScanConfiguredType(PrimaryAssetType.GetName());
	const TArray<FAssetEntry>* Entries = AssetsByType.Find(PrimaryAssetType.GetName());
	if (Entries == nullptr)
	{
		return false;
	}
	for (const FAssetEntry& Entry : *Entries)
	{
		PrimaryAssetIdList.Add(Entry.Id);
	}
	return true;
}

FSoftObjectPath UAssetManager::GetPrimaryAssetPath(const FPrimaryAssetId& PrimaryAssetId) const
{
	ScanConfiguredType(PrimaryAssetId.PrimaryAssetType.GetName());
	const TArray<FAssetEntry>* Entries = AssetsByType.Find(PrimaryAssetId.PrimaryAssetType.GetName());
	const FAssetEntry* Entry = Entries != nullptr ? Entries->FindByPredicate([&PrimaryAssetId](const FAssetEntry& Known) { return Known.Id == PrimaryAssetId; }) : nullptr;
	return Entry != nullptr ? Entry->Path : FSoftObjectPath();
}

UObject* UAssetManager::GetPrimaryAssetObject(const FPrimaryAssetId& PrimaryAssetId) const
{
	const FSoftObjectPath Path = GetPrimaryAssetPath(PrimaryAssetId);
	// Resolving only finds an object already in memory, so the result is null until the asset has
	// been loaded.
	return Path.IsValid() ? Path.ResolveObject() : nullptr;
}

TSharedPtr<FStreamableHandle> UAssetManager::LoadPrimaryAssets(const TArray<FPrimaryAssetId>& AssetsToLoad, const TArray<FName>& LoadBundles,
	FStreamableDelegate DelegateToCall, TAsyncLoadPriority Priority)
{
	TArray<FSoftObjectPath> Paths;
	for (const FPrimaryAssetId& Id : AssetsToLoad)
	{
		const FSoftObjectPath Path = GetPrimaryAssetPath(Id);
		// Ids with no known asset are left out without a message, so the request may cover fewer
		// assets than were asked for, or none.
		if (Path.IsValid())
		{
			Paths.AddUnique(Path);
		}
	}
	TSharedPtr<FStreamableHandle> Handle = StreamableManager.RequestAsyncLoad(Paths, MoveTemp(DelegateToCall), Priority, false, false, TEXT("LoadPrimaryAssets"));
	if (Handle.IsValid())
	{
		// Holding the handle keeps the loaded assets referenced after the caller lets go of its
		// own copy.
		LoadedHandles.Add(Handle);
	}
	return Handle;
}

TSharedPtr<FStreamableHandle> UAssetManager::LoadPrimaryAssetsWithType(FPrimaryAssetType PrimaryAssetType, const TArray<FName>& LoadBundles,
	FStreamableDelegate DelegateToCall, TAsyncLoadPriority Priority)
{
	TArray<FPrimaryAssetId> Assets;
	// The result is not checked: an unknown type leaves the list empty and goes on as a request
	// for nothing.
	GetPrimaryAssetIdList(PrimaryAssetType, Assets);
	return LoadPrimaryAssets(Assets, LoadBundles, MoveTemp(DelegateToCall), Priority);
}

bool UAssetManager::GetPrimaryAssetObjectList(FPrimaryAssetType PrimaryAssetType, TArray<UObject*>& ObjectList) const
{
	TArray<FPrimaryAssetId> Assets;
	if (!GetPrimaryAssetIdList(PrimaryAssetType, Assets))
	{
		return false;
	}
	for (const FPrimaryAssetId& Id : Assets)
	{
		// Assets not loaded yet are skipped, so the list can be shorter than the type's ids, or
		// empty, while the result is still true.
		if (UObject* Loaded = GetPrimaryAssetObject(Id))
		{
			ObjectList.Add(Loaded);
		}
	}
	return true;
}

TSharedPtr<FStreamableHandle> UAssetManager::LoadPrimaryAsset(const FPrimaryAssetId& AssetToLoad, const TArray<FName>& LoadBundles, FStreamableDelegate DelegateToCall,
	TAsyncLoadPriority Priority)
{
	TArray<FPrimaryAssetId> Assets;
	Assets.Add(AssetToLoad);
	return LoadPrimaryAssets(Assets, LoadBundles, MoveTemp(DelegateToCall), Priority);
}
