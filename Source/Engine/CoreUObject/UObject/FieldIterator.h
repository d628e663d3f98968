/*
 * Collects the properties or functions of a struct into a list and steps through it, with a
 * range-for wrapper and lookups by name. The constructor of TFieldIterator does all the searching
 * and filtering; the operators then just move an index over the result. TFieldRange holds one such
 * iterator and lends it to the loop.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Property.h"
#include "Templates/Casts.h"

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated = 0,
		IncludeDeprecated
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces = 0,
		IncludeInterfaces
	};
}

// Properties (T = FProperty or a kind) in declaration order, inherited ones first; or the
// functions of a class (T = UFunction), own first then the super's.
template <class T>
class TFieldIterator
{
public:
	TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags DeprecatedFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags InterfaceFlags = EFieldIteratorFlags::ExcludeInterfaces)
	{
		if constexpr (std::is_base_of_v<UFunction, T>)
		{
			for (const UStruct* S = InStruct; S; S = S->GetSuperStruct())
			{
				// A struct that is no class adds no functions, but the walk still goes on to its
				// super.
				if (const UClass* C = Cast<UClass>(S))
				{
					// Names are not compared, so a function that a subclass declares again is
					// listed once for each class.
					for (UFunction* F : C->GetOwnFunctions())
					{
						Items.Add(F);
					}
				}
				if (SuperClassFlags == EFieldIteratorFlags::ExcludeSuper)
				{
					break;
				}
			}
		}
		else if (InStruct)
		{
			const TArray<FProperty*>& Props = SuperClassFlags == EFieldIteratorFlags::IncludeSuper ? InStruct->GetProperties() : InStruct->GetOwnProperties();
			for (FProperty* P : Props)
			{
				if (T* Typed = CastField<T>(P))
				{
					if (DeprecatedFlags == EFieldIteratorFlags::IncludeDeprecated || !Typed->HasAnyPropertyFlags(CPF_Deprecated))
					{
						Items.Add(Typed);
					}
				}
			}
		}
	}

	explicit operator bool() const { return Index < Items.Num(); }
	bool operator!() const { return !(bool)*this; }
	TFieldIterator& operator++()
	{
		++Index;
		return *this;
	}
	// Valid only while the iterator tests true; there is no check for the end here.
	T* operator*() const { return Items[Index]; }
	T* operator->() const { return Items[Index]; }
	const UStruct* GetStruct() const { return nullptr; }

private:
	// Filled once at construction, so fields added to the struct later do not appear. The pointers
	// are borrowed from the struct.
	TArray<T*> Items;
	int32 Index = 0;
};

// Range-for form: for (FProperty* P : TFieldRange<FProperty>(Struct)).
template <class T>
struct TFieldRange
{
	TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper) : It(InStruct, SuperClassFlags) {}

	struct FSentinel
	{
	};
	struct FIter
	{
		// Points into the TFieldRange, which must outlive the loop. Since begin() does not reset
		// the index, a range can be walked only once.
		TFieldIterator<T>* It;
		T* operator*() const { return **It; }
		FIter& operator++()
		{
			++*It;
			return *this;
		}
		bool operator!=(FSentinel) const { return (bool)*It; }
	};
	FIter begin() { return FIter{&It}; }
	FSentinel end() { return FSentinel{}; }

	TFieldIterator<T> It;
};

template <typename T = FProperty>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	// A property of another kind gives null, just like a name that is not found.
	return Owner ? CastField<T>(Owner->FindPropertyByName(FieldName)) : nullptr;
}

template <typename T = FProperty>
T* FindFProperty(const UStruct* Owner, const TCHAR* FieldName)
{
	return FindFProperty<T>(Owner, FName(FieldName));
}
