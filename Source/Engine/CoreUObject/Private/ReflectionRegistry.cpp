#include "Private/ReflectionRegistry.h"

#include "Containers/UnrealString.h"
#include "UObject/BitfieldProperties.h"
#include "UObject/Class.h"
#include "UObject/BoolProperty.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/PropertyTraits.h"
#include "UObject/UObjectArray.h"
#include "Misc/App.h"
#include "Private/UObjectCreation.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <typeinfo>

namespace UE::CoreUObject::Private
{
	namespace
	{
		struct FTypeKey
		{
			const std::type_info* Type = nullptr;
			bool operator==(const FTypeKey& Other) const { return *Type == *Other.Type; }
			friend uint32 GetTypeHash(const FTypeKey& Key) { return GetTypeHash((uint64)Key.Type->hash_code()); }
		};

		struct FRegistry
		{
			TArray<UStruct*> PendingLink;
			TMap<FTypeKey, UEnum*> Enums;
			TMap<FTypeKey, UScriptStruct*> Structs;
			TMap<FTypeKey, UClass*> Classes;
			TMap<FTypeKey, UFunction*> Delegates;
			bool bLinking = false;
		};

		FRegistry& GetRegistry()
		{
			// Never destroyed: libraries unregister their types during static destruction.
			static FRegistry* Registry = new FRegistry();
			return *Registry;
		}

		// Every registration waiting for the link phase raises the flag EnsureLinked reads.
		void AddPendingLink(FRegistry& Registry, UStruct* Struct)
		{
			std::lock_guard<std::recursive_mutex> Lock(GetLinkMutex());
			Registry.PendingLink.Add(Struct);
			GLinkPending = true;
		}

		// Enters a reflection object in the object table; it is never collected.
		void RegisterNativeObject(UObjectBase* Object, UClass* Class, UObject* Outer, const TCHAR* Name)
		{
			FUObjectArray& Array = FUObjectArray::Get();
			const FName ObjectName(Name);
			checkf(!Array.FindByOuterAndName(Outer, ObjectName), TEXT("Reflected type %s is registered twice"), Name);
			FUObjectCreation::Register(Object, Class, Outer, ObjectName, RF_Public | RF_Standalone | RF_MarkAsNative);
			SetInternalFlags(Object, EInternalObjectFlags::Native | EInternalObjectFlags::AllocatedByNew);
		}

		void ApplyMetaData(UField* Field, FMetaDataParams MetaData)
		{
			Field->AddNativeMetaData(MetaData);
		}

		void ConstructUObject(const FObjectInitializer& Initializer)
		{
			new (Initializer.GetObj()) UObject();
		}

		void ConstructUPackage(const FObjectInitializer& Initializer)
		{
			new (Initializer.GetObj()) UPackage();
		}

		void ConstructUInterface(const FObjectInitializer& Initializer)
		{
			new (Initializer.GetObj()) UInterface();
		}

		struct FCoreClasses
		{
			UClass* Object = nullptr;
			UClass* Field = nullptr;
			UClass* Struct = nullptr;
			UClass* ScriptStruct = nullptr;
			UClass* Class = nullptr;
			UClass* Enum = nullptr;
			UClass* Function = nullptr;
			UClass* Package = nullptr;
			UClass* Interface = nullptr;
			UPackage* CoreUObjectPackage = nullptr;
		};

		FCoreClasses* CreateCoreClasses()
		{
			FCoreClasses* Core = new FCoreClasses();
			auto Make = [](UClass* Super, int32 Size, int32 Alignment, EClassFlags Flags, UClass::ClassConstructorType Constructor, const std::type_info& Type) {
				UClass* Class = new UClass(UObjectBase::InternalConstruct);
				Class->SetSuperStruct(Super);
				Class->SetPropertiesSize(Size, Alignment);
				Class->ClassFlags = Flags | CLASS_Native | CLASS_Intrinsic;
				Class->ClassConstructor = Constructor;
				Class->CppType = &Type;
				Class->ClassAddReferencedObjects = &UObject::AddReferencedObjects;
				return Class;
			};
			Core->Object = Make(nullptr, sizeof(UObject), alignof(UObject), CLASS_None, &ConstructUObject, typeid(UObject));
			Core->Field = Make(Core->Object, sizeof(UField), alignof(UField), CLASS_Abstract, nullptr, typeid(UField));
			Core->Struct = Make(Core->Field, sizeof(UStruct), alignof(UStruct), CLASS_None, nullptr, typeid(UStruct));
			Core->ScriptStruct = Make(Core->Struct, sizeof(UScriptStruct), alignof(UScriptStruct), CLASS_None, nullptr, typeid(UScriptStruct));
			Core->Class = Make(Core->Struct, sizeof(UClass), alignof(UClass), CLASS_None, nullptr, typeid(UClass));
			Core->Enum = Make(Core->Field, sizeof(UEnum), alignof(UEnum), CLASS_None, nullptr, typeid(UEnum));
			Core->Function = Make(Core->Struct, sizeof(UFunction), alignof(UFunction), CLASS_None, nullptr, typeid(UFunction));
			Core->Package = Make(Core->Object, sizeof(UPackage), alignof(UPackage), CLASS_None, &ConstructUPackage, typeid(UPackage));
			Core->Interface = Make(Core->Object, sizeof(UInterface), alignof(UInterface), CLASS_Interface | CLASS_Abstract, &ConstructUInterface, typeid(UInterface));

			UPackage* Package = new UPackage(UObjectBase::InternalConstruct);
			RegisterNativeObject(Package, Core->Package, nullptr, TEXT("/Script/CoreUObject"));
			Core->CoreUObjectPackage = Package;
			const TPair<UClass*, const TCHAR*> Named[] = {
				{Core->Object, TEXT("Object")},
				{Core->Field, TEXT("Field")},
				{Core->Struct, TEXT("Struct")},
				{Core->ScriptStruct, TEXT("ScriptStruct")},
				{Core->Class, TEXT("Class")},
				{Core->Enum, TEXT("Enum")},
				{Core->Function, TEXT("Function")},
				{Core->Package, TEXT("Package")},
				{Core->Interface, TEXT("Interface")},
			};
			for (const TPair<UClass*, const TCHAR*>& Entry : Named)
			{
				RegisterNativeObject(Entry.Key, Core->Class, Package, Entry.Value);
			}
			for (const TPair<UClass*, const TCHAR*>& Entry : Named)
			{
				GetRegistry().Classes.Add(FTypeKey{Entry.Key->CppType}, Entry.Key);
				AddPendingLink(GetRegistry(), Entry.Key);
			}
			return Core;
		}

		FCoreClasses& GetCoreClasses()
		{
			static FCoreClasses* Core = CreateCoreClasses();
			return *Core;
		}

		UPackage* FindOrMakeScriptPackage(const TCHAR* PackageName)
		{
			UPackage* Core = GetCoreClasses().CoreUObjectPackage;
			const FName Name(PackageName);
			if (Core->GetFName() == Name)
			{
				return Core;
			}
			if (UObjectBase* Existing = FUObjectArray::Get().FindByOuterAndName(nullptr, Name))
			{
				return static_cast<UPackage*>(Existing);
			}
			UPackage* Package = new UPackage(UObjectBase::InternalConstruct);
			RegisterNativeObject(Package, GetCoreClasses().Package, nullptr, PackageName);
			return Package;
		}

		// A library registers its types one after another under one package, so the last package
		// answers nearly every registration without making its name again. Script packages are
		// never destroyed. The text is copied: a library's own may be unloaded with it.
		UPackage* GetScriptPackage(const TCHAR* PackageName)
		{
			constexpr int32 MaxRememberedLength = 128;
			thread_local TCHAR LastName[MaxRememberedLength] = {};
			thread_local UPackage* LastPackage = nullptr;
			if (LastPackage != nullptr && FCString::Strcmp(LastName, PackageName) == 0)
			{
				return LastPackage;
			}
			UPackage* Package = FindOrMakeScriptPackage(PackageName);
			const int32 Length = FCString::Strlen(PackageName);
			LastPackage = Length < MaxRememberedLength ? Package : nullptr;
			if (LastPackage != nullptr)
			{
				std::memcpy(LastName, PackageName, (Length + 1) * sizeof(TCHAR));
			}
			return Package;
		}

		// The object table's live objects grouped by class, made in one walk of the table. Types go
		// away a module at a time (its registrars' destructors run one after another when it is
		// unloaded or the process exits), and each must take its instances out of the table first:
		// one walk serves them all, and it is made again only once an object was allocated since.
		struct FInstancesByClass
		{
			int32 AllocationSerial = -1;
			TMap<const UClass*, TArray<int32>> Indices;
		};

		FInstancesByClass& GetInstancesByClass()
		{
			static FInstancesByClass* Index = new FInstancesByClass();
			return *Index;
		}

		// Takes an unloaded type's remaining objects out of the table; their code is going away.
		void ForgetInstancesOf(const UClass* Class)
		{
			FUObjectArray& Array = FUObjectArray::Get();
			FInstancesByClass& ByClass = GetInstancesByClass();
			if (ByClass.AllocationSerial != Array.GetAllocationSerial())
			{
				ByClass.Indices.Reset();
				for (int32 Index = 0; Index < Array.Num(); ++Index)
				{
					if (const UObjectBase* Object = Array.IndexToObject(Index))
					{
						ByClass.Indices.FindOrAdd(Object->GetClass()).Add(Index);
					}
				}
				ByClass.AllocationSerial = Array.GetAllocationSerial();
			}
			TArray<int32> Indices;
			if (!ByClass.Indices.RemoveAndCopyValue(Class, Indices))
			{
				return;
			}
			for (const int32 Index : Indices)
			{
				// Frees since the walk leave their slots empty; no allocation has refilled one.
				UObjectBase* Object = Array.IndexToObject(Index);
				if (Object && Object->GetClass() == Class)
				{
					Array.UnhashObject(Object);
					Array.Free(Index);
				}
			}
		}

		template <typename TMapType, typename TValue>
		void RemoveByValue(TMapType& Map, TValue* Value)
		{
			TArray<FTypeKey> Keys;
			for (auto& Pair : Map)
			{
				if (Pair.Value == Value)
				{
					Keys.Add(Pair.Key);
				}
			}
			for (const FTypeKey& Key : Keys)
			{
				Map.Remove(Key);
			}
		}

		void ForgetPending(UStruct* Struct)
		{
			std::lock_guard<std::recursive_mutex> Lock(GetLinkMutex());
			GetRegistry().PendingLink.Remove(Struct);
		}

		// A bitfield bool whose place is not known yet, with the generated function that flips
		// the member on an object of its owner.
		struct FPendingBitfield
		{
			FBoolProperty* Property = nullptr;
			int32 ContainerSize = 0;
			void (*Toggle)(void* Object) = nullptr;
		};

		TMap<UClass*, TArray<FPendingBitfield>>& GetPendingBitfields()
		{
			static TMap<UClass*, TArray<FPendingBitfield>>* Pending = new TMap<UClass*, TArray<FPendingBitfield>>();
			return *Pending;
		}

		// The place found on the real object, handed to the property as one byte written into its
		// own plain byte buffer.
		int32 GResolvedByte = 0;
		uint8 GResolvedMask = 0;

		void WriteResolvedBit(void* Buffer)
		{
			static_cast<uint8*>(Buffer)[GResolvedByte] = GResolvedMask;
		}

		// The one byte that differs between the two images is the bitfield's, the difference its
		// mask.
		void PlaceBitfield(FBoolProperty* Property, int32 ContainerSize, const uint8* Before, const uint8* After)
		{
			int32 Byte = INDEX_NONE;
			for (int32 Index = 0; Index < ContainerSize && Byte == INDEX_NONE; ++Index)
			{
				if (After[Index] != Before[Index])
				{
					Byte = Index;
				}
			}
			checkf(Byte != INDEX_NONE, TEXT("Bitfield %s changes no bit"), *Property->GetName());
			GResolvedByte = Byte;
			GResolvedMask = uint8(After[Byte] ^ Before[Byte]);
			Property->SetBitfield(ContainerSize, &WriteResolvedBit);
		}

		// The member is flipped twice, so the object ends as it began.
		void ResolveBitfield(const FPendingBitfield& Field, UObject* Object)
		{
			uint8* Bytes = reinterpret_cast<uint8*>(Object);
			const TArray<uint8> Before(Bytes, Field.ContainerSize);
			Field.Toggle(Object);
			const TArray<uint8> After(Bytes, Field.ContainerSize);
			Field.Toggle(Object);
			PlaceBitfield(Field.Property, Field.ContainerSize, Before.GetData(), After.GetData());
		}
	}

	void ResolvePendingBitfields(UClass* Class, UObject* Object)
	{
		// Objects are made by the thousand: a class's chain is looked up once, at its first one
		// made after the whole chain linked (linking is what leaves bitfields pending).
		if (Class == nullptr || Class->bBitfieldsPlaced)
		{
			return;
		}
		bool bChainLinked = true;
		for (const UClass* Owner = Class; Owner && bChainLinked; Owner = Owner->GetSuperClass())
		{
			bChainLinked = Owner->IsLinked();
		}
		Class->bBitfieldsPlaced = bChainLinked;
		TMap<UClass*, TArray<FPendingBitfield>>& Pending = GetPendingBitfields();
		for (UClass* Owner = Class; Owner && !Pending.IsEmpty(); Owner = Owner->GetSuperClass())
		{
			TArray<FPendingBitfield> Fields;
			if (Pending.RemoveAndCopyValue(Owner, Fields))
			{
				for (const FPendingBitfield& Field : Fields)
				{
					ResolveBitfield(Field, Object);
				}
			}
		}
	}

	UClass* RegisterNativeClass(const FClassParams& Params)
	{
		UPackage* Package = GetScriptPackage(Params.PackageName);
		UClass* Super = Params.SuperClassFunc ? Params.SuperClassFunc() : nullptr;
		UClass* Class = new UClass(UObjectBase::InternalConstruct);
		Class->SetSuperStruct(Super);
		Class->SetPropertiesSize(Params.Size, Params.Alignment);
		Class->ClassFlags = Params.ClassFlags | CLASS_Native;
		Class->ClassConstructor = Params.Constructor;
		Class->ClassLinkFunction = Params.Link;
		Class->FunctionBuilders = Params.Functions;
		Class->NumFunctionBuilders = Params.NumFunctions;
		Class->ClassInterfacesFunction = Params.Interfaces;
		Class->ClassAddReferencedObjects = Params.AddReferencedObjects;
		Class->CppType = &Params.CppType;
		if (Params.ConfigName && *Params.ConfigName)
		{
			Class->ClassConfigName = FName(Params.ConfigName);
		}
		RegisterNativeObject(Class, UClass::StaticClass(), Package, Params.Name);
		ApplyMetaData(Class, Params.MetaData);
		Class->ClassWithin = Params.WithinClassFunc ? Params.WithinClassFunc() : (Super ? Super->ClassWithin : nullptr);
		FRegistry& Registry = GetRegistry();
		Registry.Classes.Add(FTypeKey{&Params.CppType}, Class);
		AddPendingLink(Registry, Class);
		return Class;
	}

	namespace
	{
		// Class defaults are never collected, so their parts' entries stay valid.
		TMap<const UObject*, TArray<FProperty*>>& GetContentPartOverrides()
		{
			static TMap<const UObject*, TArray<FProperty*>> Overrides;
			return Overrides;
		}
	}

	void AddContentPartOverride(const UObject* Part, FProperty* Property)
	{
		GetContentPartOverrides().FindOrAdd(Part).AddUnique(Property);
	}

	const TArray<FProperty*>* FindContentPartOverrides(const UObject* Part)
	{
		return GetContentPartOverrides().Find(Part);
	}

	UClass* CreateContentClass(UClass* Parent, UPackage* Package, FName Name)
	{
		if (Parent == nullptr || Package == nullptr || Parent->ClassConstructor == nullptr || Name.IsNone()
			|| StaticFindObjectFast(nullptr, Package, Name) != nullptr)
		{
			return nullptr;
		}
		EnsureLinked();
		Parent->StaticLink();
		UClass* Class = new UClass(UObjectBase::InternalConstruct);
		Class->SetSuperStruct(Parent);
		Class->SetPropertiesSize(Parent->GetPropertiesSize(), Parent->GetMinAlignment());
		// Not native: NewObject starts its objects from the class default's values.
		Class->ClassFlags = Parent->ClassFlags & ~(CLASS_Native | CLASS_Intrinsic | CLASS_Abstract);
		Class->ClassConstructor = Parent->ClassConstructor;
		Class->ClassAddReferencedObjects = Parent->ClassAddReferencedObjects;
		Class->ClassConfigName = Parent->ClassConfigName;
		Class->ClassWithin = Parent->ClassWithin;
		Class->CppType = Parent->CppType;
		FUObjectCreation::Register(Class, UClass::StaticClass(), Package, Name, RF_Public | RF_Standalone);
		SetInternalFlags(Class, EInternalObjectFlags::AllocatedByNew);
		Class->AddToRoot();
		Class->StaticLink();
		return Class;
	}

	UScriptStruct* RegisterNativeStruct(const FStructParams& Params)
	{
		UPackage* Package = GetScriptPackage(Params.PackageName);
		UScriptStruct* Struct = new UScriptStruct(UObjectBase::InternalConstruct);
		Struct->SetSuperStruct(Params.SuperStructFunc ? Params.SuperStructFunc() : nullptr);
		Struct->SetPropertiesSize(Params.Ops->Size, Params.Ops->Alignment);
		Struct->SetCppStructOps(Params.Ops);
		Struct->StructLinkFunction = Params.Link;
		RegisterNativeObject(Struct, UScriptStruct::StaticClass(), Package, Params.Name);
		ApplyMetaData(Struct, Params.MetaData);
		FRegistry& Registry = GetRegistry();
		Registry.Structs.Add(FTypeKey{&Params.CppType}, Struct);
		AddPendingLink(Registry, Struct);
		return Struct;
	}

	UEnum* RegisterNativeEnum(const FEnumParams& Params)
	{
		UPackage* Package = GetScriptPackage(Params.PackageName);
		UEnum* Enum = new UEnum(UObjectBase::InternalConstruct);
		RegisterNativeObject(Enum, UEnum::StaticClass(), Package, Params.Name);
		TArray<TPair<FName, int64>> Names;
		for (int32 Index = 0; Index < Params.NumEntries; ++Index)
		{
			Names.Add(TPair<FName, int64>(FName(Params.Entries[Index].Name), Params.Entries[Index].Value));
		}
		Enum->SetEnums(Names, Params.CppForm, Params.bAddMaxKey);
		for (int32 Index = 0; Index < Params.NumEntries; ++Index)
		{
			for (const FMetaDataPairParam& Pair : Params.Entries[Index].MetaData)
			{
				Enum->SetMetaDataByIndex(Index, Pair.Key, FString(Pair.Value));
			}
		}
		Enum->CppType = Params.CppForm == UEnum::ECppForm::Namespaced ? FString(Params.Name) + TEXT("::Type") : FString(Params.Name);
		ApplyMetaData(Enum, Params.MetaData);
		GetRegistry().Enums.Add(FTypeKey{&Params.CppType}, Enum);
		return Enum;
	}

	UFunction* RegisterDelegateSignature(const FDelegateParams& Params)
	{
		UPackage* Package = GetScriptPackage(Params.PackageName);
		UFunction* Function = new UFunction(UObjectBase::InternalConstruct);
		Function->FunctionFlags = Params.Flags;
		Function->SetPropertiesSize(Params.ParmsSize, Params.ParmsAlignment);
		Function->FunctionLinkFunction = Params.Link;
		RegisterNativeObject(Function, UFunction::StaticClass(), Package, Params.Name);
		FRegistry& Registry = GetRegistry();
		Registry.Delegates.Add(FTypeKey{&Params.CppType}, Function);
		AddPendingLink(Registry, Function);
		return Function;
	}

	void UnregisterNativeClass(UClass* Class)
	{
		if (!Class)
		{
			return;
		}
		FRegistry& Registry = GetRegistry();
		// A class is in the map under its own type only, unless a later class of that type took the
		// key over: then the key is not this class's to remove.
		const FTypeKey Key{Class->CppType};
		UClass* const* Registered = Class->CppType ? Registry.Classes.Find(Key) : nullptr;
		if (Registered && *Registered == Class)
		{
			Registry.Classes.Remove(Key);
		}
		ForgetPending(Class);
		GetPendingBitfields().Remove(Class);
		// Lookups that found this class's functions must not find them again.
		UClass::NoteDispatchChange();
		ForgetInstancesOf(Class);
		Class->ReleaseDefaultObject();
		delete Class;
	}

	void UnregisterNativeStruct(UScriptStruct* Struct)
	{
		if (!Struct)
		{
			return;
		}
		RemoveByValue(GetRegistry().Structs, Struct);
		ForgetPending(Struct);
		delete Struct;
	}

	void UnregisterNativeEnum(UEnum* Enum)
	{
		if (!Enum)
		{
			return;
		}
		RemoveByValue(GetRegistry().Enums, Enum);
		delete Enum;
	}

	void UnregisterDelegateSignature(UFunction* Function)
	{
		if (!Function)
		{
			return;
		}
		RemoveByValue(GetRegistry().Delegates, Function);
		ForgetPending(Function);
		delete Function;
	}

	UEnum* FindEnumByType(const std::type_info& Type)
	{
		UEnum* const* Found = GetRegistry().Enums.Find(FTypeKey{&Type});
		return Found ? *Found : nullptr;
	}

	UScriptStruct* FindStructByType(const std::type_info& Type)
	{
		UScriptStruct* const* Found = GetRegistry().Structs.Find(FTypeKey{&Type});
		return Found ? *Found : nullptr;
	}

	UFunction* FindDelegateSignatureByType(const std::type_info& Type)
	{
		EnsureLinked();
		UFunction* const* Found = GetRegistry().Delegates.Find(FTypeKey{&Type});
		return Found ? *Found : nullptr;
	}

	UClass* FindClassByType(const std::type_info& Type)
	{
		UClass* const* Found = GetRegistry().Classes.Find(FTypeKey{&Type});
		return Found ? *Found : nullptr;
	}

	bool GLinkPending = false;

	std::recursive_mutex& GetLinkMutex()
	{
		// Never destroyed: libraries unregister their types during static destruction.
		static std::recursive_mutex* Mutex = new std::recursive_mutex();
		return *Mutex;
	}

	namespace
	{
		// Delegate signatures are linked whole: their callers read the parameter layout directly.
		// Interfaces too: the function search of every class implementing one walks into it, on
		// any thread, and they are few.
		bool LinksWhole(UStruct* Struct)
		{
			const UClass* Class = Cast<UClass>(Struct);
			return Struct->IsA<UFunction>() || (Class && Class->HasAnyClassFlags(CLASS_Interface));
		}
	}

	void RunPendingLinks()
	{
		std::lock_guard<std::recursive_mutex> Lock(GetLinkMutex());
		FRegistry& Registry = GetRegistry();
		if (Registry.PendingLink.Num() == 0 || Registry.bLinking)
		{
			GLinkPending = Registry.PendingLink.Num() > 0;
			return;
		}
		Registry.bLinking = true;
		while (Registry.PendingLink.Num() > 0)
		{
			TArray<UStruct*> Batch = MoveTemp(Registry.PendingLink);
			Registry.PendingLink.Empty();
			for (UStruct* Struct : Batch)
			{
				Struct->LinkHierarchy();
			}
			for (UStruct* Struct : Batch)
			{
				if (LinksWhole(Struct))
				{
					Struct->StaticLink();
				}
			}
		}
		Registry.bLinking = false;
		GLinkPending = false;
	}

	void LinkIfStruct(const UObject* Object)
	{
		if (Object && Object->IsA<UStruct>())
		{
			UStruct* Struct = const_cast<UStruct*>(static_cast<const UStruct*>(Object));
			if (!Struct->IsLinked())
			{
				Struct->StaticLink();
			}
			if (Object->IsA<UClass>())
			{
				static_cast<const UClass*>(Object)->MakeFunctions();
			}
		}
	}

	UFunction* MakeFunction(UClass* Owner, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Thunk, int32 ParmsSize, int32 ParmsAlignment, FMetaDataParams MetaData)
	{
		UFunction* Function = new UFunction(UObjectBase::InternalConstruct);
		Function->FunctionFlags = Flags;
		Function->Func = Thunk;
		Function->SetPropertiesSize(ParmsSize, ParmsAlignment);
		RegisterNativeObject(Function, UFunction::StaticClass(), Owner, Name);
		ApplyMetaData(Function, MetaData);
		Owner->AddFunction(Function);
		return Function;
	}

	FProperty* MakeBitfieldBoolProperty(UStruct* Owner, const TCHAR* Name, int32 ContainerSize, void (*SetBit)(void*), EPropertyFlags Flags, FMetaDataParams MetaData, const TCHAR* RepNotify)
	{
		// The place is read off a real object of the owner, never off a buffer posing as one. A
		// struct's SetBit makes one itself and writes its bytes before and after flipping the
		// member; a class's SetBit flips the member of the first object of the class
		// (ResolvePendingBitfields).
		FBoolProperty* Property = new FBoolProperty(Owner, FName(Name), Flags);
		Property->CppType = &typeid(bool);
		UClass* OwnerClass = Cast<UClass>(Owner);
		if (!OwnerClass)
		{
			TArray<uint8> Images;
			Images.SetNumZeroed(2 * ContainerSize);
			SetBit(Images.GetData());
			PlaceBitfield(Property, ContainerSize, Images.GetData(), Images.GetData() + ContainerSize);
			FinishProperty(Owner, Property, Property->GetOffset_ForInternal(), MetaData, RepNotify);
			return Property;
		}
		// A bitfield from the start (its type and size are known); only its place waits. No value
		// can be reached before then: a container is an object, and the first one resolves it.
		GResolvedByte = 0;
		GResolvedMask = 1;
		Property->SetBitfield(ContainerSize, &WriteResolvedBit);
		GetPendingBitfields().FindOrAdd(OwnerClass).Add({Property, ContainerSize, SetBit});
		FinishProperty(Owner, Property, 0, MetaData, RepNotify);
		return Property;
	}

	void FinishProperty(UStruct* Owner, FProperty* Property, int32 Offset, FMetaDataParams MetaData, const TCHAR* RepNotify)
	{
		Property->SetOffset_Internal(Offset);
		Property->AddNativeMetaData(MetaData);
		if (RepNotify && *RepNotify)
		{
			Property->RepNotifyFunc = FName(RepNotify);
		}
		Owner->AddCppProperty(Property);
	}

	void ReportUnsupportedProperty(const TCHAR* Name, const char* TypeName)
	{
		UE_LOG(LogObj, Fatal, TEXT("Property %s has type %s, which has no reflection (a USTRUCT or a registered engine type)"), Name, TypeName);
	}

	void ExecuteInterfaceEvent(UObject* Object, UClass* InterfaceClass, FName FunctionName, void* Parms)
	{
		if (!Object)
		{
			UE_LOG(LogObj, Error, TEXT("Execute_%s called on a null object"), *FunctionName.ToString());
			return;
		}
		if (!Object->GetClass()->ImplementsInterface(InterfaceClass))
		{
			UE_LOG(LogObj, Error, TEXT("Execute_%s: %s does not implement %s"), *FunctionName.ToString(), *Object->GetName(), *InterfaceClass->GetName());
			return;
		}
		if (UFunction* Function = Object->FindFunction(FunctionName))
		{
			Object->ProcessEvent(Function, Parms);
		}
	}

	FClassRegistrar::FClassRegistrar(UClass* (*StaticClassFunc)())
		: Class(StaticClassFunc())
	{
	}

	FClassRegistrar::~FClassRegistrar()
	{
		if (!IsProcessExiting())
		{
			UnregisterNativeClass(Class);
		}
	}

	FStructRegistrar::FStructRegistrar(UScriptStruct* (*StaticStructFunc)())
		: Struct(StaticStructFunc())
	{
	}

	FStructRegistrar::~FStructRegistrar()
	{
		if (!IsProcessExiting())
		{
			UnregisterNativeStruct(Struct);
		}
	}

	FEnumRegistrar::FEnumRegistrar(UEnum* (*StaticEnumFunc)())
		: Enum(StaticEnumFunc())
	{
	}

	FEnumRegistrar::~FEnumRegistrar()
	{
		if (!IsProcessExiting())
		{
			UnregisterNativeEnum(Enum);
		}
	}

	FDelegateRegistrar::FDelegateRegistrar(const FDelegateParams& Params)
		: Function(RegisterDelegateSignature(Params))
	{
	}

	FDelegateRegistrar::~FDelegateRegistrar()
	{
		if (!IsProcessExiting())
		{
			UnregisterDelegateSignature(Function);
		}
	}
}

void ProcessNewlyLoadedUObjects()
{
	UE::CoreUObject::Private::EnsureLinked();
}

UClass* UObject::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Object;
}

UClass* UField::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Field;
}

UClass* UStruct::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Struct;
}

UClass* UScriptStruct::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().ScriptStruct;
}

UClass* UClass::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Class;
}

UClass* UEnum::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Enum;
}

UClass* UFunction::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Function;
}

UClass* UPackage::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Package;
}

UClass* UInterface::StaticClass()
{
	return UE::CoreUObject::Private::GetCoreClasses().Interface;
}
