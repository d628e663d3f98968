#include "UObject/SoftObjectPath.h"

#include "Serialization/Archive.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyText.h"
#include "UObject/UObjectGlobals.h"
#include "Templates/Casts.h"
#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"

namespace
{
	// The paths of classes, which damage and spawn records name on every hit: a class keeps its
	// path while it keeps its name and outer, so each is spelt out once. An entry whose class went
	// (its slot reused) or was renamed is spelt out again.
	struct FClassPathCache
	{
		struct FEntry
		{
			FWeakObjectPtr Class;
			FName Name;
			const UObject* Outer = nullptr;
			FSoftObjectPath Path;
		};

		bool Find(const UObject& Object, FSoftObjectPath& OutPath)
		{
			FScopeLock Lock(&Guard);
			const FEntry* Entry = Entries.Find(&Object);
			if (Entry == nullptr || Entry->Class.Get() != &Object || Entry->Name != Object.GetFName() || Entry->Outer != Object.GetOuter())
			{
				return false;
			}
			OutPath = Entry->Path;
			return true;
		}

		void Add(const UObject& Object, const FSoftObjectPath& Path)
		{
			FScopeLock Lock(&Guard);
			FEntry& Entry = Entries.FindOrAdd(&Object);
			Entry.Class = &Object;
			Entry.Name = Object.GetFName();
			Entry.Outer = Object.GetOuter();
			Entry.Path = Path;
		}

		FCriticalSection Guard;
		TMap<const UObject*, FEntry> Entries;
	};

	FClassPathCache& ClassPaths()
	{
		static FClassPathCache Cache;
		return Cache;
	}
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (!Object)
	{
		return;
	}
	const bool bClass = Object->IsA<UClass>();
	if (bClass && ClassPaths().Find(*Object, *this))
	{
		return;
	}
	SetPath(Object->GetPathName());
	if (bClass)
	{
		ClassPaths().Add(*Object, *this);
	}
}

void FSoftObjectPath::SetPath(const FString& Path)
{
	FString Clean = Path;
	// "Class'/Path.Name'" form.
	const int32 Quote = Clean.Find(TEXT("'"));
	if (Quote != INDEX_NONE && Clean.EndsWith(TEXT("'")) && Clean.Len() > Quote + 1)
	{
		Clean = Clean.Mid(Quote + 1, Clean.Len() - Quote - 2);
	}
	if (Clean.IsEmpty() || Clean == TEXT("None"))
	{
		Reset();
		return;
	}
	FString Asset;
	FString Sub;
	if (Clean.Split(TEXT(":"), &Asset, &Sub, ESearchCase::CaseSensitive))
	{
		AssetPathName = FName(*Asset);
		SubPathString = Sub;
	}
	else
	{
		AssetPathName = FName(*Clean);
		SubPathString.Empty();
	}
}

FString FSoftObjectPath::ToString() const
{
	if (IsNull())
	{
		return FString();
	}
	FString Result = AssetPathName.ToString();
	if (!SubPathString.IsEmpty())
	{
		Result += TEXT(":");
		Result += SubPathString;
	}
	return Result;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	FString Path = GetAssetPathString();
	FString Package;
	return Path.Split(TEXT("."), &Package, nullptr, ESearchCase::CaseSensitive) ? Package : Path;
}

FString FSoftObjectPath::GetAssetName() const
{
	FString Path = GetAssetPathString();
	FString Name;
	return Path.Split(TEXT("."), nullptr, &Name, ESearchCase::CaseSensitive) ? Name : FString();
}

void FSoftObjectPath::Reset()
{
	AssetPathName = FName();
	SubPathString.Empty();
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (UObject* Found = ResolveObject())
	{
		return Found;
	}
	const FString Text = ToString();
	return Text.StartsWith(TEXT("/Game/")) ? StaticLoadObject(UObject::StaticClass(), nullptr, *Text) : nullptr;
}

FArchive& operator<<(FArchive& Ar, FSoftObjectPath& Path)
{
	FString Text = Path.ToString();
	Ar << Text;
	if (Ar.IsLoading())
	{
		Path.SetPath(Text);
	}
	return Ar;
}

bool FSoftObjectPath::ExportTextItem(FString& ValueStr, const FSoftObjectPath& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (PortFlags & PPF_Delimited)
	{
		UE::CoreUObject::PropertyText::AppendQuoted(ValueStr, ToString());
	}
	else
	{
		ValueStr += ToString();
	}
	return true;
}

bool FSoftObjectPath::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	FString Text;
	const TCHAR* After = UE::CoreUObject::PropertyText::ReadValueText(Buffer, Text);
	if (!After)
	{
		return false;
	}
	SetPath(Text);
	Buffer = After;
	return true;
}

FSoftClassPath::FSoftClassPath(const UClass* InClass)
	: FSoftObjectPath((const UObject*)InClass)
{
}

UClass* FSoftClassPath::ResolveClass() const
{
	return Cast<UClass>(ResolveObject());
}

UClass* FSoftClassPath::TryLoadAnyClass() const
{
	return Cast<UClass>(TryLoad());
}
