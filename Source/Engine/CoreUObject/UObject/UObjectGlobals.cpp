#include "UObject/UObjectGlobals.h"

#include "UObject/BitfieldProperties.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectThreadContext.h"
#include "UObject/UnrealType.h"

#include <cstring>
#include <new>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);
DEFINE_LOG_CATEGORY(LogObj);

namespace
{
	thread_local bool GRPCValidateFailed = false;

	// The element of an array of objects, or null when Property is no such array.
	const FObjectProperty* ObjectArrayInner(const FProperty* Property, const FArrayProperty*& OutArray)
	{
		OutArray = CastField<FArrayProperty>(Property);
		return OutArray != nullptr ? CastField<FObjectProperty>(OutArray->Inner) : nullptr;
	}

	// Whether Owner's value of the array holds one of Owner's own subobjects.
	bool ArrayHoldsSubobject(const FArrayProperty* Array, const FObjectProperty* Inner, const UObject* Owner)
	{
		FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Owner));
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			const UObject* Value = Inner->GetObjectPropertyValue(Helper.GetRawPtr(Index));
			if (Value != nullptr && Value->GetOuter() == Owner)
			{
				return true;
			}
		}
		return false;
	}

	// Copies the template's property values, keeping the new object's own default subobjects.
	void CopyFromTemplate(UObject* Object, const UObject* Template)
	{
		UClass* Class = Object->GetClass();
		if (!Template->IsA(Class))
		{
			UE_LOG(LogUObjectGlobals, Warning, TEXT("Template %s is not a %s; its values are not copied"), *Template->GetName(), *Class->GetName());
			return;
		}
		for (FProperty* Property : Class->GetProperties())
		{
			if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
			{
				bool bInstanced = false;
				for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
				{
					UObject* Value = ObjectProperty->GetObjectPropertyValue_InContainer(Template, Index);
					// The template's own parts, and its owner (a part's owner is the new object's).
					bInstanced |= Value && (Value->GetOuter() == Template || Value == Template->GetOuter());
				}
				if (bInstanced)
				{
					continue;
				}
			}
			else
			{
				// Lists of the template's parts are filled in below; lists the new object's own
				// parts already joined while it was made (an actor's components) are kept.
				const FArrayProperty* Array = nullptr;
				const FObjectProperty* Inner = ObjectArrayInner(Property, Array);
				if (Inner != nullptr && (ArrayHoldsSubobject(Array, Inner, Template) || ArrayHoldsSubobject(Array, Inner, Object)))
				{
					continue;
				}
			}
			Property->CopyCompleteValue_InContainer(Object, Template);
		}
	}

	// The template's own subobjects that the new object's constructor did not make (those content
	// added to a class) are made for it from theirs, and the new object's references to the
	// template's subobjects point to its own of the same name.
	void InstanceTemplateSubobjects(UObject* Object, const UObject* Template)
	{
		TArray<UObject*> Inners;
		GetObjectsWithOuter(Template, Inners, false);
		for (UObject* Inner : Inners)
		{
			if (!IsValid(Inner))
			{
				continue;
			}
			UObject* Own = StaticFindObjectFast(nullptr, Object, Inner->GetFName());
			if (Own == nullptr)
			{
				NewObject<UObject>(Object, Inner->GetClass(), Inner->GetFName(), RF_NoFlags, Inner);
			}
			else if (const TArray<FProperty*>* Overrides = UE::CoreUObject::Private::FindContentPartOverrides(Inner); Overrides && Own->IsA(Inner->GetClass()))
			{
				// Only what content set on the class default's part: the rest is the constructor's.
				for (FProperty* Property : *Overrides)
				{
					Property->CopyCompleteValue_InContainer(Own, Inner);
				}
			}
		}
		for (FProperty* Property : Object->GetClass()->GetProperties())
		{
			const FArrayProperty* Array = nullptr;
			const FObjectProperty* Inner = ObjectArrayInner(Property, Array);
			if (Inner != nullptr && ArrayHoldsSubobject(Array, Inner, Template))
			{
				// Each of the template's elements once, as the new object's own where it has one.
				FScriptArrayHelper From(Array, Array->ContainerPtrToValuePtr<void>(Template));
				FScriptArrayHelper To(Array, Array->ContainerPtrToValuePtr<void>(Object));
				for (int32 Index = 0; Index < From.Num(); ++Index)
				{
					UObject* Value = Inner->GetObjectPropertyValue(From.GetRawPtr(Index));
					UObject* Own = Value != nullptr && Value->GetOuter() == Template ? StaticFindObjectFast(nullptr, Object, Value->GetFName()) : Value;
					bool bHeld = false;
					for (int32 Existing = 0; Existing < To.Num() && !bHeld; ++Existing)
					{
						bHeld = Inner->GetObjectPropertyValue(To.GetRawPtr(Existing)) == Own;
					}
					if (!bHeld && (Own == nullptr || Own->IsA(Inner->PropertyClass)))
					{
						Inner->SetObjectPropertyValue(To.GetRawPtr(To.AddValue()), Own);
					}
				}
				continue;
			}
			const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
			for (int32 Index = 0; ObjectProperty != nullptr && Index < Property->ArrayDim; ++Index)
			{
				const UObject* Value = ObjectProperty->GetObjectPropertyValue_InContainer(Template, Index);
				UObject* Own = Value != nullptr && Value->GetOuter() == Template ? StaticFindObjectFast(nullptr, Object, Value->GetFName()) : nullptr;
				if (Own != nullptr && Own->IsA(ObjectProperty->PropertyClass))
				{
					ObjectProperty->SetObjectPropertyValue_InContainer(Object, Own, Index);
				}
			}
		}
	}
}

namespace
{
	// The config values of Source (an object of Object's class or of a parent class).
	void CopyConfigFrom(UObject* Object, const UObject* Source)
	{
		if (!Source || Source == Object)
		{
			return;
		}
		for (FProperty* Property : Source->GetClass()->GetProperties())
		{
			if (Property->HasAnyPropertyFlags(CPF_Config))
			{
				Property->CopyCompleteValue_InContainer(Object, Source);
			}
		}
	}

	void CopyConfigFromDefault(UObject* Object)
	{
		CopyConfigFrom(Object, Object->GetClass()->GetDefaultObject());
	}
}

void RPC_ValidateFailed(const TCHAR* Reason)
{
	UE_LOG(LogObj, Warning, TEXT("Remote call validation failed: %s"), Reason);
	GRPCValidateFailed = true;
}

bool RPC_ConsumeValidateFailure()
{
	const bool bFailed = GRPCValidateFailed;
	GRPCValidateFailed = false;
	return bFailed;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	UE::CoreUObject::Private::EnsureLinked();
	UClass* Class = const_cast<UClass*>(Params.Class);
	if (!Class)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject called without a class"));
		return nullptr;
	}
	const bool bIsDefault = (Params.SetFlags & RF_ClassDefaultObject) != 0;
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefault)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create an object of class %s: the class is abstract"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create an object of class %s: the class has no constructor"), *Class->GetName());
		return nullptr;
	}
	// A class is linked no later than its first object: the places of its bitfields are read off
	// one, and its functions enter the object table on the thread that makes its objects.
	Class->StaticLink();
	UObject* Outer = Params.Outer;
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		Outer = GetTransientPackage();
	}
	if (Class->ClassWithin && Outer && !Outer->IsA(Class->ClassWithin) && !bIsDefault)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create a %s inside %s: it must be inside a %s"), *Class->GetName(), *Outer->GetName(), *Class->ClassWithin->GetName());
		return nullptr;
	}
	FName Name = Params.Name;
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}
	else if (StaticFindObjectFast(nullptr, Outer, Name))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create %s: an object of that name already exists in %s"), *Name.ToString(), Outer ? *Outer->GetName() : TEXT("None"));
		return nullptr;
	}

	const int32 Size = Class->GetPropertiesSize();
	const int32 Alignment = Class->GetMinAlignment() < (int32)alignof(std::max_align_t) ? (int32)alignof(std::max_align_t) : Class->GetMinAlignment();
	void* Memory = UE::CoreUObject::Private::AllocateObjectMemory(Size, Alignment);
	// Objects start zeroed, as members without initialisers rely on.
	std::memset(Memory, 0, (size_t)Size);

	// Objects of a class content defined start from its class default, as an archetype.
	UObject* Template = Params.Template;
	if (Template == nullptr && !bIsDefault && !Class->IsNative())
	{
		Template = Class->GetDefaultObject();
	}
	FObjectInitializer Initializer((UObject*)Memory, Class, Outer, Name, Params.SetFlags, Template);
	TArray<FObjectInitializer*>& Stack = FUObjectThreadContext::Get().InitializerStack;
	Stack.Add(&Initializer);
	Class->ClassConstructor(Initializer);
	Stack.Pop();

	UObject* Object = (UObject*)Memory;
	UE::CoreUObject::Private::ResolvePendingBitfields(Class, Object);
	if (FUObjectItem* Item = FUObjectArray::Get().ObjectToItem(Object))
	{
		Item->Alignment = Alignment;
		Item->AllocatedSize = Size;
	}
	if (Template)
	{
		CopyFromTemplate(Object, Template);
		InstanceTemplateSubobjects(Object, Template);
	}
	if (Class->HasAnyClassFlags(CLASS_Config))
	{
		// The class default reads the config; new objects start from its config values.
		if (bIsDefault)
		{
			// A content class's default starts from its parent's configured values, as a
			// Blueprint's does; its own section (if any) comes on top.
			UClass* Super = Class->HasAnyClassFlags(CLASS_Native) ? nullptr : Class->GetSuperClass();
			CopyConfigFrom(Object, Super ? Super->GetDefaultObject() : nullptr);
			Object->LoadConfig();
		}
		else if (!Template)
		{
			CopyConfigFromDefault(Object);
		}
	}
	Object->PostInitProperties();
	if (Params.SetFlags & RF_MarkAsRootSet)
	{
		Object->AddToRoot();
	}
	return Object;
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	UClass* MutableClass = const_cast<UClass*>(Class);
	// The base as a name without a number: the class's own name when it has none (most do), so
	// spawning builds no string and looks nothing up in the name table.
	const FName ClassName = Class->GetFName();
	const FName Base = !BaseName.IsNone() ? FName(BaseName, NAME_NO_NUMBER_INTERNAL)
		: ClassName.GetNumber() == NAME_NO_NUMBER_INTERNAL ? ClassName : FName(*Class->GetName(), NAME_NO_NUMBER_INTERNAL);
	while (true)
	{
		const FName Candidate(Base, MutableClass->ClassUnique++ + 1);
		if (!StaticFindObjectFast(nullptr, Outer, Candidate))
		{
			return Candidate;
		}
	}
}

FName MakeFreeObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	return StaticFindObjectFast(nullptr, Outer, BaseName) == nullptr ? BaseName : MakeUniqueObjectName(Outer, Class, BaseName);
}

UPackage* GetTransientPackage()
{
	static UPackage* Transient = [] {
		UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
		Package->AddToRoot();
		Package->SetFlags(RF_Transient);
		return Package;
	}();
	return Transient;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (!PackageName || !*PackageName)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreatePackage needs a name"));
		return nullptr;
	}
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	FStaticConstructObjectParameters Params;
	Params.Class = UPackage::StaticClass();
	Params.Name = FName(PackageName);
	Params.SetFlags = RF_Public;
	return static_cast<UPackage*>(StaticConstructObject_Internal(Params));
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), InOuter, FName(PackageName)));
}

UObject* StaticFindObjectFast(const UClass* Class, UObject* InOuter, FName InName, bool bExactClass)
{
	UE::CoreUObject::Private::EnsureLinked();
	UE::CoreUObject::Private::LinkIfStruct(InOuter);
	UObjectBase* Found = FUObjectArray::Get().FindByOuterAndName(InOuter, InName);
	UObject* Object = static_cast<UObject*>(Found);
	if (!Object || UE::CoreUObject::Private::HasInternalFlags(Object, EInternalObjectFlags::Unreachable))
	{
		return nullptr;
	}
	if (Class && (bExactClass ? Object->GetClass() != Class : !Object->IsA(Class)))
	{
		return nullptr;
	}
	return Object;
}

UObject* StaticFindObject(const UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	FString Path(Name);
	// "Class'/Script/Module.Name'" form.
	int32 Quote = INDEX_NONE;
	if (Path.FindChar(TEXT('\''), Quote) && Path.EndsWith(TEXT("'")) && Path.Len() > Quote + 1)
	{
		Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
	}
	if (InOuter == nullptr && Path.StartsWith(TEXT("/")))
	{
		// Walk "/Package.Outer.Name" or "/Package.Outer:Sub", each part named where it lies.
		const TCHAR* Chars = *Path;
		int32 Start = 0;
		UObject* Current = nullptr;
		const int32 Length = Path.Len();
		int32 Index = 0;
		while (Index <= Length)
		{
			const bool bEnd = Index == Length;
			const TCHAR C = bEnd ? TEXT('\0') : Chars[Index];
			if (bEnd || C == TEXT('.') || C == TEXT(':'))
			{
				if (Index == Start)
				{
					return nullptr;
				}
				Current = StaticFindObjectFast(nullptr, Current, FName(Index - Start, Chars + Start));
				if (!Current)
				{
					return nullptr;
				}
				Start = Index + 1;
			}
			++Index;
		}
		if (Current && Class && (bExactClass ? Current->GetClass() != Class : !Current->IsA(Class)))
		{
			return nullptr;
		}
		return Current;
	}
	if (InOuter == nullptr)
	{
		// A bare name: the first object of that name and class anywhere.
		const FName ObjectName(*Path);
		FUObjectArray& Array = FUObjectArray::Get();
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			UObject* Object = static_cast<UObject*>(Array.IndexToObject(Index));
			if (Object && Object->GetFName() == ObjectName && (!Class || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class))))
			{
				return Object;
			}
		}
		return nullptr;
	}
	return StaticFindObjectFast(Class, InOuter, FName(*Path), bExactClass);
}

UObject* StaticLoadObject(const UClass* Class, UObject* InOuter, const TCHAR* InName, const TCHAR* Filename, uint32 LoadFlags)
{
	// An export-text path, "Class'/Path/Package.Object'", names the object between the quotes.
	FString ExportPath(InName ? InName : TEXT(""));
	int32 Quote = INDEX_NONE;
	if (ExportPath.FindChar(TEXT('\''), Quote) && ExportPath.Len() > Quote + 1 && ExportPath.EndsWith(TEXT("'"), ESearchCase::CaseSensitive))
	{
		ExportPath = ExportPath.Mid(Quote + 1, ExportPath.Len() - Quote - 2);
	}
	const TCHAR* Name = InName ? *ExportPath : nullptr;
	UObject* Object = StaticFindObject(Class, InOuter, Name);
	// The outer anchors relative names only: a full path names its object wherever it lives.
	int32 Slash = INDEX_NONE;
	if (!Object && InOuter && Name && ExportPath.FindChar(TEXT('/'), Slash))
	{
		Object = StaticFindObject(Class, nullptr, Name);
	}
	if (!Object && Name)
	{
		// Not loaded yet: a "/Game/" path may name a content file.
		Object = UE::CoreUObject::Private::LoadContentAsset(Class ? Class : UObject::StaticClass(), Name);
	}
	if (!Object)
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s'"), Name ? Name : TEXT(""));
	}
	return Object;
}

UClass* StaticLoadClass(const UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
{
	UClass* Class = static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags));
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("'%s' is not a child class of %s"), Name, *BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects)
{
	FUObjectArray& Array = FUObjectArray::Get();
	if (Outer == nullptr)
	{
		// Outermost objects: the whole table, as nothing is in no outer.
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			UObject* Object = static_cast<UObject*>(Array.IndexToObject(Index));
			if (Object && (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == nullptr))
			{
				Results.Add(Object);
			}
		}
		return;
	}
	// The inners, then (nested) theirs, visited in table order as a walk of the table would. A
	// class's functions are its inners once it is linked.
	UE::CoreUObject::Private::LinkIfStruct(Outer);
	TArray<int32, TInlineAllocator<64>> Indices;
	Array.GetIndicesWithOuter(Outer, Indices);
	if (bIncludeNestedObjects)
	{
		for (int32 Next = 0; Next < Indices.Num(); ++Next)
		{
			if (const UObjectBase* Inner = Array.IndexToObject(Indices[Next]))
			{
				UE::CoreUObject::Private::LinkIfStruct(static_cast<const UObject*>(Inner));
				Array.GetIndicesWithOuter(Inner, Indices);
			}
		}
		Indices.Sort();
	}
	for (const int32 Index : Indices)
	{
		UObject* Object = static_cast<UObject*>(Array.IndexToObject(Index));
		if (Object && Object != Outer && (bIncludeNestedObjects ? Object->IsIn(Outer) : Object->GetOuter() == Outer))
		{
			Results.Add(Object);
		}
	}
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses)
{
	FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		UObject* Object = static_cast<UObject*>(Array.IndexToObject(Index));
		if (Object && !UE::CoreUObject::Private::HasInternalFlags(Object, EInternalObjectFlags::Unreachable)
			&& (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor))
		{
			Results.Add(Object);
		}
	}
}

namespace UE::CoreUObject::Private
{
	bool IsChildOfClass(const UClass* Class, const UClass* Base)
	{
		return Class && Class->IsChildOf(Base);
	}

	UObject* GetClassDefault(const UClass* Class)
	{
		return Class ? Class->GetDefaultObject() : nullptr;
	}
}

float GetAsyncLoadPercentage(const FName& PackageName)
{
	return -1.f;
}
