/*
 * Checks the smart pointers, optionals, function wrappers, tuples and enum flag helpers of the
 * core library. The pointer tests follow one object through several owners and read a static
 * destruction counter to see that it dies exactly once, when its last owner lets go. The counter
 * is shared between tests, so those that read it set it to zero first. The remaining tests
 * exercise empty, moved-from and null states alongside the ordinary ones.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
struct FBase : public TSharedFromThis<FBase>
{
	// Virtual so that deleting an FDerived through an FBase pointer runs the derived destructor,
	// which the counter relies on.
	virtual ~FBase() = default;
	int32 Value = 1;
};

struct FDerived : public FBase
{
	static inline int32 Destroyed = 0;
	~FDerived() override { ++Destroyed; }
	// Works only while a shared pointer already owns the object, because the result joins that
	// existing ownership.
	TSharedRef<FDerived> Self() { return SharedThis(this); }
};

struct FMoveOnly
{
	// Makes the functor impossible to copy, so it can be stored in TUniqueFunction but not in
	// TFunction, which needs copyable callables.
	TUniquePtr<int32> Ptr;
	int32 operator()() const { return *Ptr; }
};
}

TEST(ContainerPointerTests, SharedAndWeakPointerLifetimes)
{
	FDerived::Destroyed = 0;
	TWeakPtr<FBase> Weak;
	{
		TSharedRef<FDerived> Ref = MakeShared<FDerived>();
		TSharedPtr<FBase> AsBase = Ref;
		Weak = AsBase;
		// Ref and AsBase own the object; Weak watches it without adding to the count.
		EXPECT_EQ(Ref.GetSharedReferenceCount(), 2);
		EXPECT_TRUE(Weak.IsValid());
		EXPECT_EQ(Weak.Pin().Get(), &Ref.Get());

		TSharedRef<FBase> FromThis = Ref->AsShared();
		EXPECT_EQ(&FromThis.Get(), AsBase.Get());
		TSharedRef<FDerived> Self = Ref->Self();
		EXPECT_EQ(&Self.Get(), &Ref.Get());

		TSharedPtr<FDerived> Back = StaticCastSharedPtr<FDerived>(AsBase);
		EXPECT_EQ(Back.Get(), &Ref.Get());
		EXPECT_TRUE(AsBase == Back);
	}
	// Leaving the scope released all five owners (Ref, AsBase, FromThis, Self and Back), so the
	// weak pointer must now report the object gone.
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());
	EXPECT_EQ(FDerived::Destroyed, 1);
}

TEST(ContainerPointerTests, MakeShareableAndNullPointers)
{
	TSharedPtr<FBase> Ptr = MakeShareable(new FDerived());
	EXPECT_TRUE(Ptr.IsValid());
	EXPECT_TRUE(Ptr->DoesSharedInstanceExist());
	// A TSharedRef can never be null, so the pointer must be valid before this conversion.
	TSharedRef<FBase> Ref = Ptr.ToSharedRef();
	EXPECT_EQ(Ref->Value, 1);
	Ptr.Reset();
	EXPECT_FALSE(Ptr.IsValid());
	EXPECT_TRUE(Ptr == nullptr);

	TMap<TSharedPtr<FBase>, int32> ByPointer;
	// The key compares by address, not by the object's contents. Ref alone keeps the object alive
	// after the Reset above.
	ByPointer.Add(Ref, 3);
	EXPECT_EQ(ByPointer.FindRef(Ref), 3);
}

TEST(ContainerPointerTests, UniquePointerOwnsAlone)
{
	FDerived::Destroyed = 0;
	TUniquePtr<FBase> Owner = MakeUnique<FDerived>();
	EXPECT_TRUE(Owner.IsValid());
	TUniquePtr<FBase> Next = MoveTemp(Owner);
	EXPECT_FALSE(Owner.IsValid());
	Next.Reset();
	EXPECT_EQ(FDerived::Destroyed, 1);
	TUniquePtr<int32[]> Array = MakeUnique<int32[]>(4);
	// MakeUnique value-initializes array elements, so the integers start at zero.
	EXPECT_EQ(Array[3], 0);
}

TEST(ContainerPointerTests, OptionalStates)
{
	TOptional<FString> Maybe;
	EXPECT_FALSE(Maybe.IsSet());
	EXPECT_EQ(Maybe.Get(TEXT("fallback")), TEXT("fallback"));
	Maybe = FString(TEXT("set"));
	EXPECT_TRUE(Maybe);
	EXPECT_EQ(Maybe.GetValue(), TEXT("set"));
	// Both sides are set, so the FString comparison decides, and it ignores case.
	EXPECT_TRUE(Maybe == TOptional<FString>(FString(TEXT("SET"))));
	Maybe.Reset();
	EXPECT_TRUE(Maybe == NullOpt);
	Maybe.Emplace(TEXT("again"));
	EXPECT_EQ(*Maybe, TEXT("again"));
	// An unset optional differs from one holding a default value.
	EXPECT_FALSE(TOptional<int32>() == TOptional<int32>(0));
	EXPECT_TRUE(TOptional<int32>() == TOptional<int32>());
}

TEST(ContainerPointerTests, FunctionWrappers)
{
	TFunction<int32(int32)> Twice = [](int32 V) { return V * 2; };
	EXPECT_TRUE(Twice.IsSet());
	EXPECT_EQ(Twice(4), 8);
	TFunction<int32(int32)> Empty;
	EXPECT_FALSE(Empty);
	int32 (*NullFunction)(int32) = nullptr;
	// Wrapping a null function pointer gives an unset TFunction, not one that would crash when
	// called.
	EXPECT_FALSE(TFunction<int32(int32)>(NullFunction).IsSet());

	TUniqueFunction<int32()> Unique = FMoveOnly{MakeUnique<int32>(7)};
	TUniqueFunction<int32()> Moved = MoveTemp(Unique);
	EXPECT_FALSE(Unique.IsSet());
	EXPECT_EQ(Moved(), 7);

	int32 Calls = 0;
	auto Count = [&Calls](int32 Add) { Calls += Add; };
	// TFunctionRef only refers to its callable, so Count is a named variable that outlives it.
	TFunctionRef<void(int32)> Ref = Count;
	Ref(2);
	Ref(3);
	EXPECT_EQ(Calls, 5);
}

TEST(ContainerPointerTests, TuplesAndPairs)
{
	TPair<FString, int32> Pair(TEXT("key"), 3);
	EXPECT_EQ(Pair.Key, TEXT("key"));
	EXPECT_EQ(Pair.Get<1>(), 3);
	auto& [Key, Value] = Pair;
	// Key and Value are bound by reference, so this writes into Pair itself.
	Value = 4;
	EXPECT_EQ(Pair.Value, 4);
	EXPECT_EQ(Key, TEXT("KEY"));

	auto Triple = MakeTuple(1, FString(TEXT("two")), 3.0f);
	EXPECT_EQ(Triple.Get<1>(), TEXT("two"));
	// The extra argument comes before the tuple's elements: 10 + 1 + 3 (length of "two") + 3 = 17.
	EXPECT_EQ(Triple.ApplyAfter([](int32 Lead, int32 A, const FString& B, float C) { return Lead + A + B.Len() + int32(C); }, 10), 17);
	EXPECT_EQ(GetTypeHash(MakeTuple(1, 2)), HashCombine(1, 2));
}

TEST(ContainerPointerTests, EnumFlags)
{
	enum class EFlags : uint8
	{
		None = 0,
		A = 1,
		B = 2,
		C = 4,
	};
	EFlags Flags = EFlags::None;
	EnumAddFlags(Flags, EFlags::A);
	EnumAddFlags(Flags, EFlags::C);
	EXPECT_TRUE(EnumHasAnyFlags(Flags, EFlags::A));
	EXPECT_TRUE(EnumHasAllFlags(Flags, EFlags::C));
	EXPECT_FALSE(EnumHasAnyFlags(Flags, EFlags::B));
	EnumRemoveFlags(Flags, EFlags::A);
	// A and C gave 1 + 4 = 5; taking A away leaves 4.
	EXPECT_EQ(uint8(Flags), 4);
}
