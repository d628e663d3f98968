#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "Containers/EnumAsByte.h"
#include "UObject/ObjectPtr.h"
#include "UObject/ScriptDelegates.h"

enum class EInternalObjectFlags : uint32;

class UClass;
class UFunction;
class UWorld;
class UPackage;
class FArchive;
class FOutputDevice;
class FReferenceCollector;
struct FLifetimeProperty;

// The base of every reflected class.
class COREUOBJECT_API UObject : public UObjectBase
{
public:
	using ThisClass = UObject;
	using Super = UObject;

	UObject();
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject() override;

	static UClass* StaticClass();
	static constexpr const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }

	// Lifetime hooks.
	virtual void PostInitProperties();
	virtual void PostLoad();
	// Runs on the copy StaticDuplicateObject made of this object once the copy (with every
	// subobject it took along) is whole.
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	// Whether the engine may finish loading this object off the game thread.
	virtual bool IsPostLoadThreadSafe() const { return false; }
	virtual void BeginDestroy();
	virtual void FinishDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	// Before the object is saved in the editor (content rebuilds its cached data here).
	virtual void PreSave(const class ITargetPlatform* TargetPlatform) {}

	// Tagged property serialisation through reflection; transient properties are skipped.
	virtual void Serialize(FArchive& Ar);

	// The world this object belongs to: the first outer that answers (the engine overrides).
	virtual UWorld* GetWorld() const;

	// Extra references the garbage collector cannot see through reflected properties.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Names and paths.
	FString GetName() const;
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UObject* GetTypedOuter(UClass* Target) const;
	template <typename T>
	T* GetTypedOuter() const
	{
		return (T*)GetTypedOuter(T::StaticClass());
	}
	bool IsIn(const UObject* SomeOuter) const;
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	// Class queries.
	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;
	bool IsDefaultSubobject() const { return HasAnyFlags(RF_DefaultSubObject); }
	UObject* GetArchetype() const;
	void* GetInterfaceAddress(UClass* InterfaceClass);
	const void* GetInterfaceAddress(UClass* InterfaceClass) const { return const_cast<UObject*>(this)->GetInterfaceAddress(InterfaceClass); }
	template <typename InterfaceType>
	bool Implements() const
	{
		return ImplementsInterfaceClass(InterfaceType::StaticClass());
	}
	bool ImplementsInterfaceClass(const UClass* InterfaceClass) const;

	// Pending destruction and root set.
	bool IsPendingKill() const;
	bool IsPendingKillOrUnreachable() const;
	bool IsUnreachable() const;
	void MarkPendingKill();
	void MarkAsGarbage() { MarkPendingKill(); }
	void ClearPendingKill();
	void ClearGarbage() { ClearPendingKill(); }
	bool IsValidChecked() const { return !IsPendingKill(); }
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;
	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();
	bool HasAnyInternalFlags(uint32 Flags) const;
	// Only flags an object may drop itself (Async); the collector's own flags are not for callers.
	void ClearInternalFlags(EInternalObjectFlags Flags) const;

	// Subobjects made in constructors, named under this object.
	UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);
	template <typename T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
	}
	template <typename T, typename TDerived>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<T*>(CreateDefaultSubobject(SubobjectName, T::StaticClass(), TDerived::StaticClass(), true, bTransient));
	}
	UObject* GetDefaultSubobjectByName(FName ToFind) const;
	void GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects) const;

	// Reflected functions.
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	virtual int32 GetFunctionCallspace(UFunction* Function, FFrame* Stack);
	virtual bool CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack);
	// Runs "FunctionName Arg1 Arg2 ..." with each argument read as text for its parameter.
	// Returns true when a function of that name was found and handled (run, or refused with a
	// message on Ar because the arguments did not fit); false when there is no such Exec function.
	bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec = false);

	// Replication description (the net layer reads it).
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const;
	virtual bool IsSupportedForNetworking() const { return false; }
	virtual bool IsNameStableForNetworking() const;

	// Config properties of classes marked Config=Name, in section "/Script/Module.ClassName"
	// (GlobalConfig ones in the section of the class that declares them). Values that do not
	// read as their property's kind are skipped with a warning.
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr);
	void SaveConfig(const TCHAR* Filename = nullptr);
	FString GetConfigFilename() const;
	FString GetDefaultConfigFilename() const { return GetConfigFilename(); }

	// Editor-only in the engine; kept so game code compiles unchanged.
	virtual bool Modify(bool bAlwaysMarkDirty = true) { return false; }
	bool MarkPackageDirty() const { return false; }

protected:
	explicit UObject(EInternalConstruct);
};

// Not null and not pending destruction. Inline: the game asks it of nearly every object it
// touches, many times a frame.
inline bool IsValid(const UObject* Test)
{
	if (Test == nullptr)
	{
		return false;
	}
	FUObjectArray* Table = UE::CoreUObject::Private::GObjectTable;
	const FUObjectItem* Item = Table != nullptr ? Table->IndexToItem(Test->GetInternalIndex()) : nullptr;
	return Item == nullptr || Item->Object != Test || !Item->HasAnyFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
}

inline FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	// An object exists only once the table does.
	FUObjectArray* Table = UE::CoreUObject::Private::GObjectTable;
	const FUObjectItem* Item = Object != nullptr && Table != nullptr ? Table->IndexToItem(Object->GetInternalIndex()) : nullptr;
	if (Item != nullptr && Item->Object == Object)
	{
		ObjectIndex = Object->GetInternalIndex();
		ObjectSerialNumber = Item->SerialNumber;
	}
	else
	{
		Reset();
	}
	return *this;
}

inline UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	FUObjectArray* Table = UE::CoreUObject::Private::GObjectTable;
	const FUObjectItem* Item = Table != nullptr ? Table->IndexToItem(ObjectIndex) : nullptr;
	if (!Item || Item->SerialNumber != ObjectSerialNumber || !Item->Object)
	{
		return nullptr;
	}
	const EInternalObjectFlags Gone = bEvenIfPendingKill ? EInternalObjectFlags::Unreachable : EInternalObjectFlags::Unreachable | EInternalObjectFlags::PendingKill;
	return Item->HasAnyFlags(Gone) ? nullptr : static_cast<UObject*>(Item->Object);
}

// "None" for null objects.
COREUOBJECT_API FString GetNameSafe(const UObject* Object);
COREUOBJECT_API FString GetPathNameSafe(const UObject* Object);
COREUOBJECT_API FString GetFullNameSafe(const UObject* Object);

#include "Templates/Casts.h"
#include "UObject/Package.h"
