#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectInitializer.h"

class UClass;
class UObject;
class UPackage;

// Parameters of one object construction.
struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	UObject* Template = nullptr;
};

// Allocates, constructs and initialises an object; null (with a log line) when the class is
// abstract, the name is taken in the outer, or the outer is not allowed by the class.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

// Links reflection data registered by libraries loaded since the last call.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);
// BaseName while no object of Outer has it, else a unique name made from it. An object destroyed
// by name keeps the name until the next collection: a component made again under a fixed name
// (at a rejoin, a repossession) takes this instead of failing to be made.
COREUOBJECT_API FName MakeFreeObjectName(UObject* Outer, const UClass* Class, FName BaseName);

// Finds by name inside an outer, or by full path ("/Script/Module.Class", "/Pkg.Obj:Sub") when
// the outer is null. Class may be null (any class).
COREUOBJECT_API UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false);
// Loading only resolves objects that already exist (native classes, their defaults, packages).
COREUOBJECT_API UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);
COREUOBJECT_API UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0);

// Asynchronous package loads: a request completes on the game thread in the core ticker of a
// later frame (never inside the call), in request order, handing its delegate the package of the
// main object ("/Game/Dir/Name" loads "/Game/Dir/Name.Name") or null with Failed.
namespace EAsyncLoadingResult
{
	enum Type : uint8
	{
		Failed,
		Succeeded,
		Canceled,
	};
}
DECLARE_DELEGATE_ThreeParams(FLoadPackageAsyncDelegate, const FName& /*PackageName*/, UPackage* /*LoadedPackage*/, EAsyncLoadingResult::Type /*Result*/);
// Returns the request's id.
COREUOBJECT_API int32 LoadPackageAsync(const FString& InName, FLoadPackageAsyncDelegate InCompletionDelegate);
// Whether a package load requested asynchronously has not completed yet.
COREUOBJECT_API bool IsAsyncLoading();

COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true);
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true);

// Destroys pending-kill objects and everything not reachable from the roots (rooted objects,
// class defaults, objects with any of KeepFlags); nulls reflected pointers to destroyed objects.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API int32 GetNumGarbageCollections();

struct COREUOBJECT_API FCoreUObjectDelegates
{
	// Runs at the start of every collection, before anything is marked: a system may mark objects
	// it let go of for destruction there.
	static FSimpleMulticastDelegate& GetPreGarbageCollectDelegate();
};

#define GARBAGE_COLLECTION_KEEPFLAGS RF_NoFlags

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API bool IsChildOfClass(const UClass* Class, const UClass* Base);
	COREUOBJECT_API UObject* GetClassDefault(const UClass* Class);
}

template <class T>
T* NewObject(UObject* Outer = nullptr)
{
	FStaticConstructObjectParameters Params;
	Params.Class = T::StaticClass();
	Params.Outer = Outer;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	if (Class == nullptr)
	{
		Class = T::StaticClass();
	}
	if (!UE::CoreUObject::Private::IsChildOfClass(Class, T::StaticClass()))
	{
		return nullptr;
	}
	FStaticConstructObjectParameters Params;
	Params.Class = Class;
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetClassDefault(T::StaticClass()));
}

template <class T>
const T* GetDefault(const UClass* Class)
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetClassDefault(Class));
}

template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(UE::CoreUObject::Private::GetClassDefault(T::StaticClass()));
}

template <class T>
T* GetMutableDefault(const UClass* Class)
{
	return static_cast<T*>(UE::CoreUObject::Private::GetClassDefault(Class));
}

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

template <class T>
T* FindObjectFast(UObject* Outer, FName Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, bExactClass));
}

template <class T>
T* FindFirstObject(const TCHAR* Name)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), nullptr, Name, false));
}

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags));
}

template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = 0)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags);
}

// How far the package's asynchronous load has got, 0 to 100; negative when it is not loading.
// Packages load whole when asked here, never part-way, so none is ever loading.
COREUOBJECT_API float GetAsyncLoadPercentage(const FName& PackageName);

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);
COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);
