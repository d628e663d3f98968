#pragma once

#include "CoreMinimal.h"

class UClass;
class UObject;
class UScriptStruct;
class FOutputDevice;

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API bool IsChildOfClass(const UClass* Class, const UClass* Base);
}

// The path of an object that may or may not be loaded: "/Script/Module.Class" or
// "/Game/Dir/Asset.Asset", with an optional sub-object path after ':'.
struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(FName InAssetPathName, FString InSubPathString) : AssetPathName(InAssetPathName), SubPathString(MoveTemp(InSubPathString)) {}
	FSoftObjectPath(const UObject* Object);

	static UScriptStruct* StaticStruct();

	void SetPath(const FString& Path);
	FString ToString() const;
	FString GetAssetPathString() const { return AssetPathName.IsNone() ? FString() : AssetPathName.ToString(); }
	FName GetAssetPathName() const { return AssetPathName; }
	const FString& GetSubPathString() const { return SubPathString; }
	// "/Game/Dir/Asset" of "/Game/Dir/Asset.Asset".
	FString GetLongPackageName() const;
	// "Asset" of "/Game/Dir/Asset.Asset".
	FString GetAssetName() const;
	bool IsNull() const { return AssetPathName.IsNone(); }
	bool IsValid() const { return !IsNull(); }
	void Reset();

	// The object when it exists already.
	UObject* ResolveObject() const;
	// The object, loaded from its content file when a "/Game/" path names one not in memory yet;
	// null (and a warning) when no such content exists.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const { return AssetPathName == Other.AssetPathName && SubPathString == Other.SubPathString; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPath& Path) { return HashCombine(GetTypeHash(Path.AssetPathName), GetTypeHash(Path.SubPathString)); }
	friend FArchive& operator<<(FArchive& Ar, FSoftObjectPath& Path);

	// Text form (config, console): the path itself.
	bool ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

private:
	FName AssetPathName;
	FString SubPathString;
};

// A soft path known to name a class.
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	using FSoftObjectPath::FSoftObjectPath;
	FSoftClassPath() = default;
	FSoftClassPath(const UClass* InClass);

	static UScriptStruct* StaticStruct();

	UClass* ResolveClass() const;
	// The class, loaded from content as TryLoad does; null when the path names no class.
	UClass* TryLoadAnyClass() const;
	template <class T>
	UClass* TryLoadClass() const
	{
		UClass* Class = TryLoadAnyClass();
		return Class && UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()) ? Class : nullptr;
	}
};

