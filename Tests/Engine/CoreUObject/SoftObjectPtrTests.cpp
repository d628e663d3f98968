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
