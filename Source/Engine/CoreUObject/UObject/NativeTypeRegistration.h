#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/FieldMetaData.h"

#include <initializer_list>
#include <typeinfo>

class FProperty;

// What the generated registration code hands to the object system. Types register at library
// load (static initialisation); their properties and functions are built in a later link phase
// (ProcessNewlyLoadedUObjects, or lazily on first reflection query) so every type is known.
// The registry itself (its tables, the link phase, lookups by C++ type) is CoreUObject's own:
// Private/ReflectionRegistry.h.
namespace UE::CoreUObject::Private
{
	struct FImplementedInterfaceParams
	{
		UClass* (*ClassFunc)() = nullptr;
		void* (*CastFunc)(UObject* Object) = nullptr;
	};

	// A function of a class by its name, and what makes it: a class's functions are made one by
	// one as they are first looked up.
	struct FFunctionBuilder
	{
		const TCHAR* Name;
		UFunction* (*Build)(UClass* Owner);
	};

	struct FClassParams
	{
		const TCHAR* PackageName;
		const TCHAR* Name;
		int32 Size;
		int32 Alignment;
		UClass* (*SuperClassFunc)();
		UClass* (*WithinClassFunc)();
		EClassFlags ClassFlags;
		const TCHAR* ConfigName;
		void (*Constructor)(const FObjectInitializer&);
		void (*Link)(UClass*);
		const FImplementedInterfaceParams* (*Interfaces)(int32& Count);
		const std::type_info& CppType;
		FMetaDataParams MetaData;
		void (*AddReferencedObjects)(UObject*, FReferenceCollector&) = nullptr;
		// The class's own functions, in declaration order; none when null.
		const FFunctionBuilder* Functions = nullptr;
		int32 NumFunctions = 0;
	};

	struct FStructParams
	{
		const TCHAR* PackageName;
		const TCHAR* Name;
		const FCppStructOps* Ops;
		UScriptStruct* (*SuperStructFunc)();
		void (*Link)(UScriptStruct*);
		const std::type_info& CppType;
		FMetaDataParams MetaData;
	};

	struct FEnumEntryParams
	{
		const TCHAR* Name;
		int64 Value;
		FMetaDataParams MetaData;
	};

	struct FEnumParams
	{
		const TCHAR* PackageName;
		const TCHAR* Name;
		UEnum::ECppForm CppForm;
		const FEnumEntryParams* Entries;
		int32 NumEntries;
		bool bAddMaxKey;
		const std::type_info& CppType;
		int32 Size;
		bool bSigned;
		FMetaDataParams MetaData;
	};

	struct FDelegateParams
	{
		const TCHAR* PackageName;
		const TCHAR* Name;
		const std::type_info& CppType;
		EFunctionFlags Flags;
		int32 ParmsSize;
		int32 ParmsAlignment;
		void (*Link)(UFunction*);
	};

	COREUOBJECT_API UClass* RegisterNativeClass(const FClassParams& Params);
	COREUOBJECT_API UScriptStruct* RegisterNativeStruct(const FStructParams& Params);
	COREUOBJECT_API UEnum* RegisterNativeEnum(const FEnumParams& Params);
	COREUOBJECT_API UFunction* RegisterDelegateSignature(const FDelegateParams& Params);

	// Builders the generated Link functions call.
	COREUOBJECT_API UFunction* MakeFunction(UClass* Owner, const TCHAR* Name, EFunctionFlags Flags, FNativeFuncPtr Thunk, int32 ParmsSize, int32 ParmsAlignment, FMetaDataParams MetaData);
	COREUOBJECT_API FProperty* MakeBitfieldBoolProperty(UStruct* Owner, const TCHAR* Name, int32 ContainerSize, void (*SetBit)(void*), EPropertyFlags Flags, FMetaDataParams MetaData, const TCHAR* RepNotify);
	COREUOBJECT_API void FinishProperty(UStruct* Owner, FProperty* Property, int32 Offset, FMetaDataParams MetaData, const TCHAR* RepNotify);

	// Interface events: finds the function on the object's class and runs it.
	COREUOBJECT_API void ExecuteInterfaceEvent(UObject* Object, UClass* InterfaceClass, FName FunctionName, void* Parms);

	class COREUOBJECT_API FClassRegistrar
	{
	public:
		explicit FClassRegistrar(UClass* (*StaticClassFunc)());
		~FClassRegistrar();

	private:
		UClass* Class;
	};

	class COREUOBJECT_API FStructRegistrar
	{
	public:
		explicit FStructRegistrar(UScriptStruct* (*StaticStructFunc)());
		~FStructRegistrar();

	private:
		UScriptStruct* Struct;
	};

	class COREUOBJECT_API FEnumRegistrar
	{
	public:
		explicit FEnumRegistrar(UEnum* (*StaticEnumFunc)());
		~FEnumRegistrar();

	private:
		UEnum* Enum;
	};

	class COREUOBJECT_API FDelegateRegistrar
	{
	public:
		explicit FDelegateRegistrar(const FDelegateParams& Params);
		~FDelegateRegistrar();

	private:
		UFunction* Function;
	};

	template <typename T>
	UScriptStruct* StaticStructOf()
	{
		return TBaseStructure<T>::Get();
	}

	template <typename TClass, typename TInterface>
	FImplementedInterfaceParams MakeInterfaceParams()
	{
		FImplementedInterfaceParams Params;
		if constexpr (requires { typename TInterface::UClassType; })
		{
			Params.ClassFunc = &TInterface::UClassType::StaticClass;
			Params.CastFunc = [](UObject* Object) -> void* { return static_cast<TInterface*>(static_cast<TClass*>(Object)); };
		}
		return Params;
	}
}
