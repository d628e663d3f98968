#include "CoreMinimal.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A soft pointer keeps handing out the object it found until told to forget it; then it finds
// whatever now stands at its path (a released asset loaded again is a new object).
TEST(SoftObjectPtr, ForgettingTheFoundObjectResolvesThePathAfresh)
{
	TStrongObjectPtr<UObject> First(NewObject<UObject>(GetTransientPackage(), TEXT("SoftPointerTarget")));
	TSoftObjectPtr<UObject> Pointer(First.Get());
	ASSERT_EQ(Pointer.Get(), First.Get());
	ASSERT_TRUE(First->Rename(TEXT("SoftPointerTarget_Released")));
	TStrongObjectPtr<UObject> Second(NewObject<UObject>(GetTransientPackage(), TEXT("SoftPointerTarget")));
	EXPECT_EQ(Pointer.Get(), First.Get()) << "still the object found first";
	Pointer.ResetWeakPtr();
	EXPECT_EQ(Pointer.Get(), Second.Get());
	EXPECT_EQ(Pointer.ToSoftObjectPath(), FSoftObjectPath(Second.Get())) << "the path is kept";
}

// A class's path is spelt out once and then reused: each class keeps its own.
TEST(SoftObjectPtr, AClassPathIsItsOwnEachTimeItIsAsked)
{
	for (int32 Ask = 0; Ask < 2; ++Ask)
	{
		EXPECT_EQ(FSoftObjectPath(UObject::StaticClass()).ToString(), UObject::StaticClass()->GetPathName()) << "ask " << Ask;
		EXPECT_EQ(FSoftObjectPath(UPackage::StaticClass()).ToString(), UPackage::StaticClass()->GetPathName()) << "ask " << Ask;
	}
	EXPECT_NE(FSoftObjectPath(UObject::StaticClass()), FSoftObjectPath(UPackage::StaticClass()));
}
