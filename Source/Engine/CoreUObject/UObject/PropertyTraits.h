/*
 * Chooses, at compile time, the FProperty class that describes a C++ member type, and builds the
 * tables of type-erased functions that let generic code handle values of that type. MakeProperty
 * reduces a fixed array to its element type, CreateProperty runs through one if constexpr chain
 * and calls itself for enum underlying types and container elements, and FinishProperty gets the
 * result with its offset and metadata. Container properties keep pointers to tables from
 * GetArrayOps, GetSetOps and GetMapOps; these, like the struct tables of MakeStructOps, are
 * function-local statics, built on first use and shared afterwards.
 */
#pragma once

// Deduces a property's kind from its C++ type. Only generated code includes this header.

#include "CoreMinimal.h"
#include "UObject/NativeTypeRegistration.h"
#include "UObject/ScriptInterface.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"
#include "Templates/SubclassOf.h"
#include "Containers/EnumAsByte.h"

#include <type_traits>
#include <typeinfo>

namespace UE::CoreUObject::Private
{
	// Kind 0 means "not a container". The specialisations match the exact template only, so a
	// class that merely derives from TArray also gets 0. CreateProperty compares the Kind numbers
	// as literals, so both places must change together.
	template <typename T>
	struct TContainerTraits
	{
		static constexpr int Kind = 0;
	};
	template <typename E, typename A>
	struct TContainerTraits<TArray<E, A>>
	{
		static constexpr int Kind = 1;
		using Element = E;
	};
	template <typename E, typename KF, typename A>
	struct TContainerTraits<TSet<E, KF, A>>
	{
		static constexpr int Kind = 2;
		using Element = E;
	};
	template <typename K, typename V, typename A, typename KF>
	struct TContainerTraits<TMap<K, V, A, KF>>
	{
		static constexpr int Kind = 3;
		using Key = K;
		using Value = V;
	};

	// Works as TContainerTraits does, for wrappers around one object, class or enum type. Kind 0
	// sends CreateProperty on to its container, delegate and struct branches.
	template <typename T>
	struct TObjectWrapperTraits
	{
		static constexpr int Kind = 0;
	};
	template <typename O>
	struct TObjectWrapperTraits<TObjectPtr<O>>
	{
		static constexpr int Kind = 1;
		using Object = O;
	};
	template <typename O>
	struct TObjectWrapperTraits<TSubclassOf<O>>
	{
		static constexpr int Kind = 2;
		using Object = O;
	};
	template <typename O>
	struct TObjectWrapperTraits<TWeakObjectPtr<O>>
	{
		static constexpr int Kind = 3;
		using Object = O;
	};
	template <typename O>
	struct TObjectWrapperTraits<TSoftObjectPtr<O>>
	{
		static constexpr int Kind = 4;
		using Object = O;
	};
	template <typename O>
	struct TObjectWrapperTraits<TSoftClassPtr<O>>
	{
		static constexpr int Kind = 5;
		using Object = O;
	};
	// Object is the native interface type here, not a UObject class; CreateProperty reaches the
	// class through its UClassType.
	template <typename I>
	struct TObjectWrapperTraits<TScriptInterface<I>>
	{
		static constexpr int Kind = 6;
		using Object = I;
	};
	// Object is the enum itself here, and only its type_info is used.
	template <typename E>
	struct TObjectWrapperTraits<TEnumAsByte<E>>
	{
		static constexpr int Kind = 7;
		using Object = E;
	};

	// A value as reflection makes it: by the struct's EForceInit constructor where it asks so.
	template <typename T>
	T MakeReflectedValue()
	{
		if constexpr (TStructOpsTypeTraits<T>::WithNoInitConstructor)
		{
			return T(ForceInit);
		}
		else
		{
			return T{};
		}
	}
	// Value must be raw storage of sizeof(T) bytes, aligned for T. Placement new does not destroy
	// an object already there, so each construction needs its own DestructValue.
	template <typename T>
	void ConstructValue(void* Value)
	{
		if constexpr (TStructOpsTypeTraits<T>::WithNoInitConstructor)
		{
			new (Value) T(ForceInit);
		}
		else
		{
			// The parentheses matter: they value-initialise, so an int32 starts at 0, where plain
			// "new T" would leave whatever the memory held.
			new (Value) T();
		}
	}
	// Ends the object's lifetime but frees no memory; the storage stays the caller's.
	template <typename T>
	void DestructValue(void* Value)
	{
		((T*)Value)->~T();
	}
	// This is an assignment, so Dest must already hold a constructed T. On raw memory an FString,
	// for example, would try to release a garbage buffer.
	template <typename T>
	void CopyValue(void* Dest, const void* Src)
	{
		*(T*)Dest = *(const T*)Src;
	}

	// T is the whole container, so Size and Alignment are those of the TArray, TSet or TMap object
	// and not of its elements.
	template <typename T>
	void FillValueOps(FScriptContainerValueOps& Ops)
	{
		Ops.Size = sizeof(T);
		Ops.Alignment = alignof(T);
		Ops.Construct = &ConstructValue<T>;
		Ops.Destruct = &DestructValue<T>;
		Ops.Copy = &CopyValue<T>;
	}

	template <typename T>
	const FScriptArrayOps* GetArrayOps()
	{
		// The lambda runs once per T, on the first call, and C++ guards that initialisation
		// against concurrent callers. The inner lambdas capture nothing, which is what lets them
		// convert to plain function pointers.
		static const FScriptArrayOps Ops = [] {
			FScriptArrayOps O;
			FillValueOps<T>(O);
			O.Num = [](const void* A) -> int32 { return ((const T*)A)->Num(); };
			O.GetData = [](void* A) -> void* { return ((T*)A)->GetData(); };
			O.AddDefaulted = [](void* A, int32 Count) -> int32 { return ((T*)A)->AddDefaulted(Count); };
			O.RemoveAt = [](void* A, int32 Index, int32 Count) { ((T*)A)->RemoveAt(Index, Count); };
			O.Empty = [](void* A, int32 Slack) { ((T*)A)->Empty(Slack); };
			return O;
		}();
		return &Ops;
	}

	template <typename T, typename E>
	const FScriptSetOps* GetSetOps()
	{
		static const FScriptSetOps Ops = [] {
			FScriptSetOps O;
			FillValueOps<T>(O);
			O.Num = [](const void* S) -> int32 { return ((const T*)S)->Num(); };
			// Walks from the first element on each call, so reading n elements by position takes
			// about n*n/2 steps, while ForEach needs one pass. A negative index matches nothing
			// and gives null, as one past the end does.
			O.GetElement = [](const void* S, int32 LogicalIndex) -> const void* {
				int32 Index = 0;
				for (const E& Element : *(const T*)S)
				{
					if (Index++ == LogicalIndex)
					{
						return &Element;
					}
				}
				return nullptr;
			};
			O.ForEach = [](const void* S, void* Context, void (*Visit)(void*, const void*)) {
				for (const E& Element : *(const T*)S)
				{
					Visit(Context, &Element);
				}
			};
			O.Add = [](void* S, const void* Element) -> bool {
				T& Set = *(T*)S;
				// Testing first tells a new element from a present one and leaves an equal element
				// already in the set untouched.
				if (Set.Contains(*(const E*)Element))
				{
					return false;
				}
				Set.Add(*(const E*)Element);
				return true;
			};
			O.Remove = [](void* S, const void* Element) -> bool { return ((T*)S)->Remove(*(const E*)Element) > 0; };
			O.Contains = [](const void* S, const void* Element) -> bool { return ((const T*)S)->Contains(*(const E*)Element); };
			O.Empty = [](void* S) { ((T*)S)->Empty(); };
			return O;
		}();
		return &Ops;
	}

	template <typename T, typename K, typename V>
	const FScriptMapOps* GetMapOps()
	{
		static const FScriptMapOps Ops = [] {
			FScriptMapOps O;
			FillValueOps<T>(O);
			O.Num = [](const void* M) -> int32 { return ((const T*)M)->Num(); };
			// OutKey and OutValue are written only on a hit, so callers must test the result or
			// preset both. The cost per call grows with the position, as in the set's GetElement.
			O.GetPair = [](void* M, int32 LogicalIndex, void** OutKey, void** OutValue) -> bool {
				int32 Index = 0;
				for (auto& Pair : *(T*)M)
				{
					if (Index++ == LogicalIndex)
					{
						*OutKey = (void*)&Pair.Key;
						*OutValue = (void*)&Pair.Value;
						return true;
					}
				}
				return false;
			};
			// The visitor gets writable pointers. It may change the value, but a changed key would
			// still sit under its old hash and no longer be found.
			O.ForEach = [](void* M, void* Context, void (*Visit)(void*, void*, void*)) {
				for (auto& Pair : *(T*)M)
				{
					Visit(Context, (void*)&Pair.Key, (void*)&Pair.Value);
				}
			};
			// The returned slot lies inside the map's storage, so a later insertion may move it;
			// use it before adding more keys.
			O.FindOrAdd = [](void* M, const void* Key) -> void* { return &((T*)M)->FindOrAdd(*(const K*)Key); };
			O.Find = [](void* M, const void* Key) -> void* { return ((T*)M)->Find(*(const K*)Key); };
			O.Remove = [](void* M, const void* Key) -> bool { return ((T*)M)->Remove(*(const K*)Key) > 0; };
			O.Empty = [](void* M) { ((T*)M)->Empty(); };
			return O;
		}();
		return &Ops;
	}

	// Identical, Hash, Serialize and the text functions are assigned only when T supports the
	// tested expression, so adding an operator or member to a struct is enough to enable them. A
	// requires test only checks that the expression compiles; nothing in it runs.
	template <typename T>
	const FCppStructOps* MakeStructOps()
	{
		static const FCppStructOps Ops = [] {
			FCppStructOps O;
			O.Size = sizeof(T);
			O.Alignment = alignof(T);
			O.bTriviallyCopyable = std::is_trivially_copyable_v<T>;
			O.Construct = &ConstructValue<T>;
			O.Destruct = &DestructValue<T>;
			O.Copy = &CopyValue<T>;
			if constexpr (requires(const T& A, const T& B) { { A == B } -> std::convertible_to<bool>; })
			{
				O.Identical = [](const void* A, const void* B) -> bool { return *(const T*)A == *(const T*)B; };
			}
			// GetTypeHash is also found by argument-dependent lookup, so an overload in T's own
			// namespace counts.
			if constexpr (requires(const T& A) { { GetTypeHash(A) } -> std::convertible_to<uint32>; })
			{
				O.Hash = [](const void* A) -> uint32 { return GetTypeHash(*(const T*)A); };
			}
			if constexpr (requires(FArchive& Ar, T& A) { Ar << A; })
			{
				O.Serialize = [](FArchive& Ar, void* A) { Ar << *(T*)A; };
			}
			if constexpr (requires(const T& A, FString& S) { { A.ExportTextItem(S, A, (UObject*)nullptr, 0, (UObject*)nullptr) } -> std::convertible_to<bool>; })
			{
				O.ExportTextItem = [](FString& S, const void* A, const void* D, UObject* Parent, int32 PortFlags) -> bool {
					// The member takes a default value and not a pointer, so a null D is replaced
					// by a fresh T().
					return ((const T*)A)->ExportTextItem(S, D ? *(const T*)D : T(), Parent, PortFlags, nullptr);
				};
			}
			// This one is requested through the trait and not detected: a struct that sets
			// WithNetSerializer without a matching NetSerialize fails to compile.
			if constexpr (TStructOpsTypeTraits<T>::WithNetSerializer)
			{
				O.NetSerialize = [](FArchive& Ar, UPackageMap* Map, bool& bOutSuccess, void* A) -> bool {
					return ((T*)A)->NetSerialize(Ar, Map, bOutSuccess);
				};
			}
			if constexpr (requires(T& A, const TCHAR*& B) { { A.ImportTextItem(B, 0, (UObject*)nullptr, (FOutputDevice*)nullptr) } -> std::convertible_to<bool>; })
			{
				// B is a reference to the caller's read position, so ImportTextItem can move it
				// past the text it used.
				O.ImportTextItem = [](const TCHAR*& B, void* A, int32 PortFlags, UObject* Parent, FOutputDevice* Err) -> bool {
					return ((T*)A)->ImportTextItem(B, PortFlags, Parent, Err);
				};
			}
			return O;
		}();
		return &Ops;
	}

	// A type with its own StaticStruct is resolved directly. Others are looked up by type_info at
	// run time, so an unknown struct shows up as a null result there and not as a compile error.
	template <typename T>
	UScriptStruct* GetStructFor()
	{
		if constexpr (requires { { T::StaticStruct() } -> std::convertible_to<UScriptStruct*>; })
		{
			return T::StaticStruct();
		}
		else
		{
			return FindStructByType(typeid(T));
		}
	}

	template <typename T>
	UClass* GetClassFor()
	{
		if constexpr (requires { T::StaticClass(); })
		{
			return T::StaticClass();
		}
		else
		{
			return nullptr;
		}
	}

	COREUOBJECT_API void ReportUnsupportedProperty(const TCHAR* Name, const char* TypeName);

	// One element of type T (no C arrays here).
	template <typename T>
	FProperty* CreateProperty(FFieldVariant Owner, FName Name, EPropertyFlags Flags)
	{
		// The first matching branch wins and the others are discarded for this T, so order
		// matters. Wrappers, containers and delegates are class types too and must be tested
		// before the std::is_class_v branch, which would otherwise take them as structs.
		FProperty* P = nullptr;
		using W = TObjectWrapperTraits<T>;
		using C = TContainerTraits<T>;
		if constexpr (std::is_same_v<T, bool>)
		{
			FBoolProperty* B = new FBoolProperty(Owner, Name, Flags);
			B->SetNativeBool();
			P = B;
		}
		else if constexpr (std::is_same_v<T, int8>)
		{
			P = new FInt8Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int16>)
		{
			P = new FInt16Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int32>)
		{
			P = new FIntProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, int64>)
		{
			P = new FInt64Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint8>)
		{
			P = new FByteProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint16>)
		{
			P = new FUInt16Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint32>)
		{
			P = new FUInt32Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, uint64>)
		{
			P = new FUInt64Property(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, float>)
		{
			P = new FFloatProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, double>)
		{
			P = new FDoubleProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, FString>)
		{
			P = new FStrProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, FName>)
		{
			P = new FNameProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_same_v<T, FText>)
		{
			P = new FTextProperty(Owner, Name, Flags);
		}
		else if constexpr (std::is_enum_v<T>)
		{
			FEnumProperty* E = new FEnumProperty(Owner, Name, Flags);
			// For an enum class with underlying type uint8 the recursion yields an FByteProperty
			// owned by E. The static_cast relies on the underlying type mapping to a numeric
			// property.
			E->SetUnderlyingProperty(static_cast<FNumericProperty*>(CreateProperty<std::underlying_type_t<T>>(E, FName(TEXT("UnderlyingType")), CPF_None)));
			E->SetEnumType(&typeid(T));
			P = E;
		}
		else if constexpr (std::is_pointer_v<T>)
		{
			using O = std::remove_cv_t<std::remove_pointer_t<T>>;
			// is_base_of needs a complete O, so the header that defines the pointee must be
			// included; a forward declaration is not enough.
			static_assert(std::is_base_of_v<UObject, O>, "pointer members must point to UObject types");
			if constexpr (std::is_same_v<O, UClass>)
			{
				// A bare UClass* does not say which classes it may hold, so the limit is the
				// widest base, UObject.
				P = new FClassProperty(Owner, Name, Flags, UObject::StaticClass());
			}
			else
			{
				P = new FObjectProperty(Owner, Name, Flags, O::StaticClass());
			}
		}
		else if constexpr (W::Kind == 1)
		{
			using O = std::remove_cv_t<typename W::Object>;
			// Same choice as for raw pointers, with CPF_UObjectWrapper added to record that the
			// member is a wrapper and not a plain pointer.
			if constexpr (std::is_same_v<O, UClass>)
			{
				P = new FClassProperty(Owner, Name, Flags | CPF_UObjectWrapper, UObject::StaticClass());
			}
			else
			{
				P = new FObjectProperty(Owner, Name, Flags | CPF_UObjectWrapper, O::StaticClass());
			}
		}
		else if constexpr (W::Kind == 2)
		{
			// TSubclassOf names its base class, so that class becomes the limit in place of
			// UObject.
			P = new FClassProperty(Owner, Name, Flags | CPF_UObjectWrapper, W::Object::StaticClass());
		}
		else if constexpr (W::Kind == 3)
		{
			P = new FWeakObjectProperty(Owner, Name, Flags, W::Object::StaticClass());
		}
		else if constexpr (W::Kind == 4)
		{
			P = new FSoftObjectProperty(Owner, Name, Flags, W::Object::StaticClass());
		}
		else if constexpr (W::Kind == 5)
		{
			P = new FSoftClassProperty(Owner, Name, Flags, W::Object::StaticClass());
		}
		else if constexpr (W::Kind == 6)
		{
			P = new FInterfaceProperty(Owner, Name, Flags | CPF_UObjectWrapper, W::Object::UClassType::StaticClass());
		}
		else if constexpr (W::Kind == 7)
		{
			// The value is stored as one byte, so it becomes a byte property with an enum
			// attached, unlike a plain enum member, which gets an FEnumProperty.
			FByteProperty* B = new FByteProperty(Owner, Name, Flags);
			B->SetEnumType(&typeid(typename W::Object));
			P = B;
		}
		else if constexpr (C::Kind == 1)
		{
			FArrayProperty* A = new FArrayProperty(Owner, Name, Flags, GetArrayOps<T>());
			// The element inherits only these four flags: with CPF_Edit | CPF_SaveGame on the
			// array, the element gets CPF_SaveGame alone. Elements of sets and maps start from
			// CPF_None.
			A->AddInner(CreateProperty<typename C::Element>(A, Name, Flags & (CPF_Parm | CPF_Transient | CPF_SaveGame | CPF_Config)));
			P = A;
		}
		else if constexpr (C::Kind == 2)
		{
			FSetProperty* S = new FSetProperty(Owner, Name, Flags, GetSetOps<T, typename C::Element>());
			S->AddElementProp(CreateProperty<typename C::Element>(S, Name, CPF_None));
			P = S;
		}
		else if constexpr (C::Kind == 3)
		{
			FMapProperty* M = new FMapProperty(Owner, Name, Flags, GetMapOps<T, typename C::Key, typename C::Value>());
			// The suffix keeps the two inner properties apart: a map named Scores gets a key
			// property Scores_Key and a value property Scores.
			M->AddKeyProp(CreateProperty<typename C::Key>(M, FName(*(Name.ToString() + TEXT("_Key"))), CPF_None));
			M->AddValueProp(CreateProperty<typename C::Value>(M, Name, CPF_None));
			P = M;
		}
		else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>)
		{
			// The property receives no operations for T, only its type_info, so T must have the
			// same layout size as the base.
			static_assert(sizeof(T) == sizeof(FMulticastScriptDelegate), "dynamic delegates add no members");
			FMulticastDelegateProperty* D = new FMulticastDelegateProperty(Owner, Name, Flags);
			D->SetSignatureType(&typeid(T));
			P = D;
		}
		else if constexpr (std::is_base_of_v<FScriptDelegate, T>)
		{
			static_assert(sizeof(T) == sizeof(FScriptDelegate), "dynamic delegates add no members");
			FDelegateProperty* D = new FDelegateProperty(Owner, Name, Flags);
			D->SetSignatureType(&typeid(T));
			P = D;
		}
		else if constexpr (std::is_class_v<T>)
		{
			// What is left at this point has to be a reflected struct, whether it has its own
			// StaticStruct or is known by type.
			UScriptStruct* Struct = GetStructFor<T>();
			if (!Struct)
			{
				ReportUnsupportedProperty(*Name.ToString(), typeid(T).name());
			}
			P = new FStructProperty(Owner, Name, Flags, Struct);
		}
		else
		{
			// The condition depends on T so that it fails only when this branch is really chosen.
			static_assert(sizeof(T) == 0, "this member type cannot be reflected");
		}
		// This is the size of one element, also for fixed arrays. Inner properties pass through
		// here too, and FScriptArrayHelper uses their ElementSize as its stride.
		P->ElementSize = sizeof(T);
		// FitsCall compares this type with the type of each delegate argument, so it must be the
		// exact C++ type.
		P->CppType = &typeid(T);
		return P;
	}

	template <typename T>
	FProperty* MakeProperty(UStruct* Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags, FMetaDataParams MetaData, const TCHAR* RepNotify = nullptr)
	{
		using E = std::remove_cv_t<std::remove_all_extents_t<T>>;
		static_assert(std::rank_v<T> <= 1, "only one-dimensional fixed arrays can be reflected");
		FProperty* P = CreateProperty<E>(Owner, FName(Name), Flags);
		// For int32 Slots[4], E is int32, so ElementSize is 4 bytes and ArrayDim becomes 4. For a
		// non-array member ArrayDim is left as the constructor set it.
		if constexpr (std::rank_v<T> == 1)
		{
			P->ArrayDim = (int32)std::extent_v<T>;
		}
		// Comes last, so that the element size and array dimension are already in place when the
		// property is handed over.
		FinishProperty(Owner, P, Offset, MetaData, RepNotify);
		return P;
	}
}
