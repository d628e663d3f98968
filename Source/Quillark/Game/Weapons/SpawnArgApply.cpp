// Spawn arguments applied to objects and containers.
#include "Game/Weapons/SpawnArg.h"

#include "Game/Weapons/SpawnArgProperties.h"
#include "Game/Weapons/WeaponLog.h"
#include "HAL/PlatformTime.h"
#include "UObject/ArrayProperty.h"
#include "UObject/BoolProperty.h"
#include "UObject/DefaultConstructedPropertyElement.h"
#include "UObject/ObjectProperty.h"
#include "UObject/SetProperty.h"
#include "UObject/StructProperty.h"

using namespace SpawnArgProperties;

namespace
{
	// One application: the target type, the property and its bare name, the index and the draw.
	struct FApplication
	{
		// One application borrows its argument, type and property for the length of a single
		// ApplyToContainer call, so nothing here is owned or may be kept afterwards.
		const FSpawnArg& Arg;
		const UStruct* Type;
		const FProperty* Property;
		FName BareName;
		// INDEX_NONE when the name had no suffix. Only array properties look at it; for other
		// kinds a suffix is ignored.
		int32 Index;
		uint32 Seed;
		// Drawn once from Seed, so a range and a choice made by the same application use the same
		// number.
		float Fraction;

		FString TypeName() const { return Type->GetName(); }
		FString VarName() const { return BareName.ToString(); }

		void WarnInvalidIndex() const
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: invalid index (%d) for array variable %s::%s"), Index, *TypeName(), *VarName());
		}
		void WarnUnsupportedType() const
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: unsupported type for variable %s::%s"), *TypeName(), *VarName());
		}
		void WarnUnsupportedInner() const
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: unsupported inner type for array variable %s::%s"), *TypeName(), *VarName());
		}

		// Both ends are included and are first cut to whole numbers. For 2 to 5, Count is 4, and a
		// fraction of 0.6 gives 2 + 2 = 4. The fraction stays below 1, so High + 1 is not reached.
		// Reversed ends give Low.
		int64 RandomInteger() const
		{
			const int64 Low = static_cast<int64>(Arg.Value);
			const int64 High = static_cast<int64>(Arg.MaxValue);
			const int64 Count = High - Low + 1;
			return Count > 0 ? Low + static_cast<int64>(Fraction * static_cast<double>(Count)) : Low;
		}
		double RandomFloat() const { return Arg.Value + (Arg.MaxValue - Arg.Value) * Fraction; }
	};

	// Sets a plain number, integer or floating point, from the argument's kind of draw.
	void SetNumber(const FApplication& App, const FNumericProperty* Numeric, void* Value, bool bRandom)
	{
		if (Numeric->IsFloatingPoint())
		{
			Numeric->SetFloatingPointPropertyValue(Value, bRandom ? App.RandomFloat() : App.Arg.Value);
		}
		else
		{
			// The conversion drops the decimals rather than rounding, so 2.9 is stored as 2.
			Numeric->SetIntPropertyValue(Value, bRandom ? App.RandomInteger() : static_cast<int64>(App.Arg.Value));
		}
	}

	// Treats a number as the wanted length. Elements at the front keep their values: going from 3
	// to 5 appends two defaults, going from 3 to 1 removes the last two. A negative length empties
	// the array.
	void ResizeArray(const FApplication& App, const FArrayProperty* Array, void* Value, int64 WantedNum)
	{
		const int64 Num = FMath::Max<int64>(WantedNum, 0);
		// Compared while still 64 bits wide, so the int32 casts below cannot lose anything.
		if (Num > FSpawnArg::MaxArrayNum)
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: size %lld above the limit of %d for array variable %s::%s"), static_cast<long long>(Num),
				FSpawnArg::MaxArrayNum, *App.TypeName(), *App.VarName());
			return;
		}
		const int32 Current = Array->Ops->Num(Value);
		if (Current < Num)
		{
			Array->Ops->AddDefaulted(Value, static_cast<int32>(Num) - Current);
		}
		else if (Current > Num)
		{
			Array->Ops->RemoveAt(Value, static_cast<int32>(Num), Current - static_cast<int32>(Num));
		}
	}

	// The element of an indexed array argument, or null (with the index warning).
	void* GetIndexedElement(const FApplication& App, const FArrayProperty* Array, void* Value)
	{
		// An indexed argument never grows the array. One that sets the length must therefore be
		// applied before those that address the new elements: "Slots[2]" needs a length of at
		// least 3.
		if (App.Index < 0 || App.Index >= Array->Ops->Num(Value))
		{
			App.WarnInvalidIndex();
			return nullptr;
		}
		// The address holds only until the array is next resized.
		return static_cast<uint8*>(Array->Ops->GetData(Value)) + App.Index * Array->Inner->ElementSize;
	}

	void ApplyNumeric(const FApplication& App, void* Value, bool bRandom)
	{
		const FProperty* Property = App.Property;
		// Bytes that carry an enum are not plain numbers; they fall through to the enum branch,
		// where the value is checked before it is written.
		if (const FNumericProperty* Numeric = AsPlainNumber(Property))
		{
			SetNumber(App, Numeric, Value, bRandom);
			return;
		}
		// Random ranges skip this branch and the next, so a range aimed at a bool or an enum ends
		// in the unsupported type warning.
		if (!bRandom && Property->IsA<FBoolProperty>())
		{
			CastField<FBoolProperty>(Property)->SetPropertyValue(Value, App.Arg.Value != 0.0);
			return;
		}
		if (!bRandom && IsEnum(Property))
		{
			const int64 EnumValue = static_cast<int64>(App.Arg.Value);
			if (!SetEnumValue(Property, Value, EnumValue))
			{
				UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: invalid value (%d) for enum variable %s::%s"), static_cast<int32>(EnumValue), *App.TypeName(),
					*App.VarName());
			}
			return;
		}
		const FArrayProperty* Array = CastField<FArrayProperty>(Property);
		if (Array == nullptr)
		{
			App.WarnUnsupportedType();
			return;
		}
		// Without an index the number is the array's length, not a value for its elements; a range
		// gives a random length.
		if (App.Index == INDEX_NONE)
		{
			ResizeArray(App, Array, Value, bRandom ? App.RandomInteger() : static_cast<int64>(App.Arg.Value));
			return;
		}
		void* Element = GetIndexedElement(App, Array, Value);
		if (Element == nullptr)
		{
			return;
		}
		// Bool and enum elements are not set from numbers, although single properties of those
		// kinds are; they end in the warnings below.
		if (const FNumericProperty* Inner = AsPlainNumber(Array->Inner))
		{
			SetNumber(App, Inner, Element, bRandom);
		}
		else if (bRandom)
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: trying to add a numeric value into a non-numeric array variable %s::%s"), *App.TypeName(), *App.VarName());
		}
		else
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: trying to add a numeric value (%.1f) into a non-numeric array variable %s::%s"), App.Arg.Value,
				*App.TypeName(), *App.VarName());
		}
	}

	void ApplyBool(const FApplication& App, void* Value)
	{
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(App.Property))
		{
			Bool->SetPropertyValue(Value, App.Arg.Value != 0.0);
			return;
		}
		const FArrayProperty* Array = CastField<FArrayProperty>(App.Property);
		if (Array == nullptr)
		{
			App.WarnUnsupportedType();
			return;
		}
		// ApplyToContainer has already turned away arrays without an index, so a failure here
		// means an index past the end.
		void* Element = GetIndexedElement(App, Array, Value);
		if (Element == nullptr)
		{
			return;
		}
		if (const FBoolProperty* Inner = CastField<FBoolProperty>(Array->Inner))
		{
			Inner->SetPropertyValue(Element, App.Arg.Value != 0.0);
		}
		else
		{
			App.WarnUnsupportedInner();
		}
	}

	void ApplyString(const FApplication& App, void* Value)
	{
		const FArrayProperty* Array = CastField<FArrayProperty>(App.Property);
		if (Array == nullptr)
		{
			// Kinds a string does not fit are left alone without a warning.
			SetFromString(App.Property, Value, App.Arg.StringValue, EStringTargets::All);
			return;
		}
		void* Element = GetIndexedElement(App, Array, Value);
		// The warning is for element kinds that take no string. A class or enum name that cannot
		// be resolved still answers true and leaves the element as it was.
		if (Element != nullptr && !SetFromString(Array->Inner, Element, App.Arg.StringValue, EStringTargets::All))
		{
			App.WarnUnsupportedInner();
		}
	}

	// Children are applied in order and with the same seed, so siblings draw the same fraction: at
	// 0.5, ranges of 0 to 10 and 100 to 200 give 5 and 150.
	void ApplyChildren(const FSpawnArg& Arg, void* Container, const UStruct* Type, uint32 Seed)
	{
		for (const FSpawnArg& Child : Arg.Children)
		{
			Child.ApplyToContainer(Container, Type, Seed);
		}
	}

	// Nested arguments go to an object the property points at (live only) or into a struct.
	void ApplyNestedTo(const FApplication& App, const FProperty* Property, void* Value)
	{
		if (IsExactlyObjectProperty(Property))
		{
			UObject* Object = CastField<FObjectProperty>(Property)->GetObjectPropertyValue(Value);
			if (IsValid(Object))
			{
				// The object's own class is used, not the property's declared one, so properties
				// added by a derived class can be reached. The seed moves on by one for each
				// nested level.
				ApplyChildren(App.Arg, Object, Object->GetClass(), App.Seed + 1);
			}
		}
		else if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			// A struct lives inside its owner, so the value's address is itself the container.
			ApplyChildren(App.Arg, Value, Struct->Struct, App.Seed + 1);
		}
	}

	void ApplyNested(const FApplication& App, void* Value)
	{
		const FProperty* Property = App.Property;
		if (IsExactlyObjectProperty(Property) || Property->IsA<FStructProperty>())
		{
			ApplyNestedTo(App, Property, Value);
			return;
		}
		const FArrayProperty* Array = CastField<FArrayProperty>(Property);
		if (Array == nullptr)
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: variable %s::%s is not an object, array or struct."), *App.TypeName(), *App.VarName());
			return;
		}
		// Elements that are neither objects nor structs are passed over by ApplyNestedTo without a
		// warning.
		if (void* Element = GetIndexedElement(App, Array, Value))
		{
			ApplyNestedTo(App, Array->Inner, Element);
		}
	}

	// The list's children become the container's elements, each set from a String child.
	void ApplyList(const FApplication& App, void* Value)
	{
		// The index is not consulted: a list given to "Slots[1]" replaces the whole array.
		const int32 Count = App.Arg.Children.Num();
		if (Count > FSpawnArg::MaxArrayNum)
		{
			UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: %d list elements above the limit of %d for variable %s::%s"), Count, FSpawnArg::MaxArrayNum,
				*App.TypeName(), *App.VarName());
			return;
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(App.Property))
		{
			// The old contents go first, so an element whose child cannot be set holds its
			// default, not an earlier value. The length still equals the number of children.
			Array->Ops->Empty(Value, Count);
			if (Count > 0)
			{
				Array->Ops->AddDefaulted(Value, Count);
			}
			// Fetched after the elements are added, because adding them may move the storage.
			uint8* Data = static_cast<uint8*>(Array->Ops->GetData(Value));
			for (int32 Index = 0; Index < Count; ++Index)
			{
				SetListElement(Array->Inner, Data + Index * Array->Inner->ElementSize, App.Arg.Children[Index]);
			}
			return;
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(App.Property))
		{
			// Elements are set before they enter the set, so each is hashed by its final value.
			Set->Ops->Empty(Value);
			for (const FSpawnArg& Child : App.Arg.Children)
			{
				FDefaultConstructedPropertyElement Element(Set->ElementProp);
				SetListElement(Set->ElementProp, Element.GetObjAddress(), Child);
				// A child that could not be set enters as a default value. Equal values are held
				// once, so the set may end up smaller than the list.
				Set->Ops->Add(Value, Element.GetObjAddress());
			}
			return;
		}
		App.WarnUnsupportedType();
	}
}

void FSpawnArg::ApplyToObject(UObject* Object) const
{
	// Only the low 32 bits of the counter are kept, the part that changes fastest. Use the seeded
	// form when results must repeat.
	ApplyToObjectWithSeed(Object, static_cast<uint32>(FPlatformTime::Cycles64()));
}

void FSpawnArg::ApplyToObjectWithSeed(UObject* Object, uint32 Seed) const
{
	// IsValid is false for null and also for an object already marked for destruction.
	if (IsValid(Object))
	{
		ApplyToContainer(Object, Object->GetClass(), Seed);
	}
}

// Resolves the name to a property, draws the fraction, then hands over to the function for the
// argument's kind.
void FSpawnArg::ApplyToContainer(void* Container, const UStruct* TargetType, uint32 Seed) const
{
	if (Container == nullptr || TargetType == nullptr)
	{
		return;
	}
	FName BareName = Name;
	const int32 Index = ParseSpawnArgIndex(BareName);
	const FProperty* Property = FindSpawnArgProperty(TargetType, BareName);
	if (Property == nullptr)
	{
		return;
	}
	const FApplication App{*this, TargetType, Property, BareName, Index, Seed, DrawSpawnArgFraction(Seed)};
	// Plain address arithmetic: Container must really be laid out as TargetType, since nothing
	// here can check it.
	void* Value = Property->ContainerPtrToValuePtr<void>(Container);
	const bool bArray = Property->IsA<FArrayProperty>();
	// Checked before the switch so that it also covers lists and choices, which do not test the
	// index themselves.
	if (bArray && Index < INDEX_NONE)
	{
		App.WarnInvalidIndex();
		return;
	}
	switch (Type)
	{
	case ESpawnArgType::RandomRange:
		ApplyNumeric(App, Value, true);
		break;
	case ESpawnArgType::Number:
		ApplyNumeric(App, Value, false);
		break;
	case ESpawnArgType::RandomChoice:
		if (Children.Num() > 0)
		{
			// With three children and a fraction of 0.7, 2.1 is cut to index 2. Min keeps the
			// index in range should the float product round up to the count.
			const int32 Choice = FMath::Min(static_cast<int32>(App.Fraction * Children.Num()), Children.Num() - 1);
			// The child is applied to the same container under its own name. The new seed gives it
			// a fresh draw: the second of two children is picked only from 0.5 upwards, so a range
			// there would otherwise yield just its upper half.
			Children[Choice].ApplyToContainer(Container, TargetType, Seed + 1);
		}
		break;
	case ESpawnArgType::Bool:
		// A single value needs an element to go to, so an array without an index is refused here
		// and in the next two cases. Numbers and lists act on the whole array instead.
		bArray && Index == INDEX_NONE ? App.WarnInvalidIndex() : ApplyBool(App, Value);
		break;
	case ESpawnArgType::String:
		bArray && Index == INDEX_NONE ? App.WarnInvalidIndex() : ApplyString(App, Value);
		break;
	case ESpawnArgType::Nested:
		bArray && Index == INDEX_NONE ? App.WarnInvalidIndex() : ApplyNested(App, Value);
		break;
	case ESpawnArgType::List:
		ApplyList(App, Value);
		break;
	// Invalid arguments, such as those left by unreadable JSON, change nothing.
	default:
		break;
	}
}
