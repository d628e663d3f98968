#pragma once

#include "CoreMinimal.h"
#include "UObject/Enum.h"
#include "UObject/Function.h"
#include "UObject/ScriptStruct.h"
#include "UObject/Struct.h"
#include "UObject/UField.h"

#include <atomic>
#include <typeinfo>

class FReferenceCollector;

namespace UE::CoreUObject::Private
{
	struct FFunctionBuilder;
	struct FImplementedInterfaceParams;
}

// One interface a class implements, with the cast from the object to its native interface.
struct FImplementedInterface
{
	UClass* Class = nullptr;
	void* (*CastToInterface)(UObject* Object) = nullptr;
	bool bImplementedByK2 = false;
};

// "/Script/Module" + "ClassName".
struct COREUOBJECT_API FTopLevelAssetPath
{
	FName PackageName;
	FName AssetName;

	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName) : PackageName(InPackageName), AssetName(InAssetName) {}
	FName GetPackageName() const { return PackageName; }
	FName GetAssetName() const { return AssetName; }
	bool IsNull() const { return PackageName.IsNone(); }
	FString ToString() const;
	bool operator==(const FTopLevelAssetPath& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
};

// A reflected class: how to construct it, its class-default object, functions and interfaces.
class COREUOBJECT_API UClass : public UStruct
{
public:
	using Super = UStruct;
	using ThisClass = UClass;
	static UClass* StaticClass();

	typedef void (*ClassConstructorType)(const FObjectInitializer& ObjectInitializer);
	typedef void (*ClassAddReferencedObjectsType)(UObject* InThis, FReferenceCollector& Collector);
	// Replaces a function's native body for objects of this class and its subclasses (stands in
	// for content overriding an event).
	typedef TFunction<void(UObject* Context, void* Parms)> FScriptOverride;

	explicit UClass(EInternalConstruct);
	virtual ~UClass() override;

	ClassConstructorType ClassConstructor = nullptr;
	ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	UClass* ClassWithin = nullptr;
	FName ClassConfigName;
	TArray<FImplementedInterface> Interfaces;
	const std::type_info* CppType = nullptr;
	int32 ClassUnique = 0;
	void (*ClassLinkFunction)(UClass*) = nullptr;
	// What makes each of the class's own functions (the generated code's), apart from its
	// properties.
	const UE::CoreUObject::Private::FFunctionBuilder* FunctionBuilders = nullptr;
	int32 NumFunctionBuilders = 0;
	const UE::CoreUObject::Private::FImplementedInterfaceParams* (*ClassInterfacesFunction)(int32& Count) = nullptr;
	// The bitfield flags of the class and its supers were placed on a first object (the class
	// was linked before it): none is left pending for its later objects to look for.
	bool bBitfieldsPlaced = false;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
	FName GetConfigName() const { return ClassConfigName; }
	FTopLevelAssetPath GetClassPathName() const;
	// The C++ class name ("AMyActor").
	FString GetCppName() const;
	const TCHAR* GetPrefixCPP() const;

	// The class-default object, created on first use.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <typename T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}
	FName GetDefaultObjectName() const;

	void AddFunction(UFunction* Function);
	// Makes every one of the class's own functions not yet made, on any thread (one at a time):
	// at the first look-up of the list of them or of the class's inners. A look-up by name makes
	// only the function it finds: most classes a start links never have a function looked up,
	// and those that do have few of theirs asked for.
	void MakeFunctions() const;
	bool HasMadeFunctions() const { return bFunctionsMade.load(std::memory_order_acquire); }
	// Own functions first, then the super class, then implemented interfaces.
	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	const TArray<UFunction*>& GetOwnFunctions() const;
	bool ImplementsInterface(const UClass* SomeInterface) const;
	void* GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const;
	// The object's native interface where every event of InterfaceClass runs its native body on
	// this class (no script override, no function of the class's own by an event's name, none
	// replicated), so that a caller asking every frame may call the native bodies directly; null
	// where the events' calls must be made. Remembered on the game thread while the dispatch
	// version stays.
	void* GetNativeEventsInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const;

	void SetScriptOverride(FName FunctionName, FScriptOverride Override);
	void ClearScriptOverride(FName FunctionName);
	const FScriptOverride* FindScriptOverride(FName FunctionName) const;
	// Changes whenever any class gains a function or a script override is set or cleared: what a
	// caller resolved of a call (which body runs) holds while this answers the same.
	// Inline: every dynamic delegate's call asks it.
	static uint32 GetDispatchVersion() { return DispatchVersion.load(std::memory_order_relaxed); }
	// Moves the dispatch version on where functions go away with their class.
	static void NoteDispatchChange();

	// Forgets the class-default object (the registry calls this when the class goes away).
	void ReleaseDefaultObject();
	// Called as the class-default object is constructed, so its constructor can already find it.
	void NoteDefaultObject(UObject* Object);

protected:
	virtual void CallLinkFunction() override;
	virtual void LinkHierarchyInternal() override;
	virtual void LinkInternal() override;

private:
	// What GetDispatchVersion answers; a class linked on a pool thread moves it too.
	static std::atomic<uint32> DispatchVersion;
	// Script overrides set on all classes together: while there are none, which is the game's
	// usual case, a native event's every call is answered without walking its class chain.
	static std::atomic<int32> NumScriptOverrides;
	mutable UObject* ClassDefaultObject = nullptr;
	// Set last, with a release, so another thread that reads it set sees the functions whole.
	mutable std::atomic<bool> bFunctionsMade = false;
	// Per builder, the function it made (null until then), and how many are made.
	mutable TArray<UFunction*> BuiltFunctions;
	mutable int32 NumBuiltFunctions = 0;
	TArray<UFunction*> Functions;
	TMap<FName, UFunction*> FuncMap;
	TMap<FName, FScriptOverride> ScriptOverrides;
	// What FindFunctionByName found up the class chain and its interfaces (misses too), on the
	// game thread, while the dispatch version stays: interface events look their function up by
	// name on every call.
	UFunction* SearchFunction(FName InName) const;
	// The class's own function of that name, made if it was not yet.
	UFunction* FindOwnFunction(FName InName) const;
	// Under the link mutex.
	void BuildFunction(int32 Index) const;
	void NoteFunctionsMade() const;
	mutable TMap<FName, UFunction*> FoundFunctions;
	mutable uint32 FoundFunctionsVersion = 0;
	// The same for ImplementsInterface, which every interface event asks first: the interfaces
	// asked about and the answers, while the dispatch version (which moves when an interface is
	// linked) stays.
	bool SearchInterface(const UClass* SomeInterface) const;
	mutable TArray<TPair<const UClass*, bool>> ImplementedAnswers;
	mutable uint32 ImplementedAnswersVersion = 0;
	// The same for GetNativeEventsInterfaceAddress: the interface's cast where its events all run
	// their native bodies, else null.
	using FCastToInterface = void* (*)(UObject* Object);
	FCastToInterface FindInterfaceCast(const UClass* InterfaceClass) const;
	FCastToInterface SearchNativeEventsCast(const UClass* InterfaceClass) const;
	mutable TArray<TPair<const UClass*, FCastToInterface>> NativeEventsCasts;
	mutable uint32 NativeEventsCastsVersion = 0;
};

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API UScriptStruct* FindStructByType(const std::type_info& Type);
}

// The reflected struct of T: a USTRUCT's own, or the one registered for an engine value type.
template <typename T>
UScriptStruct* StaticStruct()
{
	if constexpr (requires { T::StaticStruct(); })
	{
		return T::StaticStruct();
	}
	else
	{
		return UE::CoreUObject::Private::FindStructByType(typeid(T));
	}
}
