#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <new>
#include <type_traits>

class UClass;
class UObject;

// What NewObject is constructing: pushed on a per-thread stack while the constructor runs so
// UObjectBase and CreateDefaultSubobject can find it.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InTemplate);
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	// The initializer of the object under construction on this thread (checks there is one).
	static FObjectInitializer& Get();
	static FObjectInitializer* GetCurrent();

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetOuter() const { return Outer; }
	FName GetName() const { return Name; }
	EObjectFlags GetFlags() const { return Flags; }
	UObject* GetArchetype() const { return Template; }

	template <typename T>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
	}
	template <typename T, typename TDerived>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectName, T::StaticClass(), TDerived::StaticClass(), true, bTransient));
	}
	template <typename T>
	T* CreateOptionalDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(CreateDefaultSubobject(Outer, SubobjectName, T::StaticClass(), T::StaticClass(), false, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const;

	// Lets a subclass constructor replace the class of a base class's named subobject.
	template <typename T>
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
	}
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const;
	// Skips an optional subobject of a base class.
	const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

private:
	struct FOverride
	{
		FName Name;
		UClass* Class = nullptr;
	};

	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	UObject* Template;
	mutable TArray<FOverride> Overrides;
};

namespace UE::CoreUObject::Private
{
	// Whether a reflected base class can be constructed from an FObjectInitializer.
	template <typename TSuper, typename TInit>
	struct TTakesInitializer : std::bool_constant<std::is_constructible_v<TSuper, const TInit&>>
	{
	};

	// Constructs a class whose constructors GENERATED_BODY wrote.
	template <typename T>
	void ConstructWithGeneratedConstructor(const FObjectInitializer& ObjectInitializer)
	{
		if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
		{
			new (ObjectInitializer.GetObj()) T(ObjectInitializer);
		}
		else
		{
			new (ObjectInitializer.GetObj()) T();
		}
	}
}
