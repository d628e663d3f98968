#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <memory>
#include <type_traits>

// Reference counting is always atomic; the mode only keeps the engine's spellings valid.
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	ThreadSafe = 1,
	Fast = ThreadSafe
};

template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis;

namespace SharedPointerInternals
{
// What MakeShareable returns: a raw pointer waiting to be owned by a shared pointer.
template <class ObjectType>
struct TRawPtrProxy
{
	ObjectType* Object;
	explicit TRawPtrProxy(ObjectType* InObject)
		: Object(InObject)
	{
	}
};

template <class ObjectType, class DeleterType>
struct TRawPtrProxyWithDeleter
{
	ObjectType* Object;
	DeleterType Deleter;
	TRawPtrProxyWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, Deleter(MoveTemp(InDeleter))
	{
	}
};

template <class T, ESPMode Mode>
const std::shared_ptr<T>& GetStd(const TSharedPtr<T, Mode>& Ptr);
template <class T, ESPMode Mode>
const std::shared_ptr<T>& GetStd(const TSharedRef<T, Mode>& Ref);
}

template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
	template <class, ESPMode>
	friend class TSharedPtr;
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;

	constexpr TSharedPtr() = default;
	constexpr TSharedPtr(std::nullptr_t) {}

	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedPtr(OtherType* InObject)
		: Ptr(InObject)
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr(const SharedPointerInternals::TRawPtrProxy<OtherType>& Proxy)
		: Ptr(Proxy.Object)
	{
	}
	template <class OtherType, class DeleterType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr(SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>&& Proxy)
		: Ptr(Proxy.Object, MoveTemp(Proxy.Deleter))
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Ptr(Other.Ptr)
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
		: Ptr(MoveTemp(Other.Ptr))
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(SharedPointerInternals::GetStd(Other))
	{
	}
	// Shares ownership with Other while pointing at InObject (a member of it, say).
	template <class OtherType>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject)
		: Ptr(Other.Ptr, InObject)
	{
	}
	explicit TSharedPtr(std::shared_ptr<ObjectType> InPtr)
		: Ptr(MoveTemp(InPtr))
	{
	}

	TSharedPtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedPtr& operator=(const SharedPointerInternals::TRawPtrProxy<OtherType>& Proxy)
	{
		Ptr.reset(Proxy.Object);
		return *this;
	}

	ObjectType* Get() const { return Ptr.get(); }
	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	ObjectType* operator->() const
	{
		check(IsValid());
		return Ptr.get();
	}
	template <class T = ObjectType>
		requires(!std::is_void_v<T>)
	T& operator*() const
	{
		check(IsValid());
		return *Ptr;
	}
	void Reset() { Ptr.reset(); }
	TSharedRef<ObjectType, Mode> ToSharedRef() const;
	int32 GetSharedReferenceCount() const { return int32(Ptr.use_count()); }
	bool IsUnique() const { return Ptr.use_count() == 1; }

	const std::shared_ptr<ObjectType>& GetStdPtr() const { return Ptr; }

	template <class OtherType>
	bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Get() == Other.Get();
	}
	template <class OtherType>
	bool operator==(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Get() == &Other.Get();
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }
	template <class OtherType>
	bool operator<(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Get() < Other.Get();
	}

	friend uint32 GetTypeHash(const TSharedPtr& P) { return PointerHash(P.Get()); }

private:
	std::shared_ptr<ObjectType> Ptr;
};

// A shared pointer that is never null.
template <class ObjectType, ESPMode Mode>
class TSharedRef
{
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TSharedPtr;

public:
	using ElementType = ObjectType;

	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedRef(OtherType* InObject)
		: Ptr(InObject)
	{
		check(InObject != nullptr);
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedRef(const SharedPointerInternals::TRawPtrProxy<OtherType>& Proxy)
		: Ptr(Proxy.Object)
	{
		check(Proxy.Object != nullptr);
	}
	template <class OtherType, class DeleterType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedRef(SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>&& Proxy)
		: Ptr(Proxy.Object, MoveTemp(Proxy.Deleter))
	{
		check(Proxy.Object != nullptr);
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Ptr(Other.Ptr)
	{
	}
	template <class OtherType>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject)
		: Ptr(Other.Ptr, InObject)
	{
		check(InObject != nullptr);
	}
	explicit TSharedRef(std::shared_ptr<ObjectType> InPtr)
		: Ptr(MoveTemp(InPtr))
	{
		check(Ptr != nullptr);
	}
	TSharedRef(const TSharedRef&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;
	// A moved-from reference keeps its object so that it is never null.
	TSharedRef(TSharedRef&& Other) noexcept
		: Ptr(Other.Ptr)
	{
	}
	TSharedRef& operator=(TSharedRef&& Other) noexcept
	{
		Ptr = Other.Ptr;
		return *this;
	}

	ObjectType& Get() const { return *Ptr; }
	ObjectType* operator->() const { return Ptr.get(); }
	ObjectType& operator*() const { return *Ptr; }
	bool IsValid() const { return true; }
	int32 GetSharedReferenceCount() const { return int32(Ptr.use_count()); }
	bool IsUnique() const { return Ptr.use_count() == 1; }
	TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	TWeakPtr<ObjectType, Mode> ToWeakPtr() const;

	const std::shared_ptr<ObjectType>& GetStdPtr() const { return Ptr; }

	template <class OtherType>
	bool operator==(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Ptr.get() == Other.Ptr.get();
	}
	template <class OtherType>
	bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Ptr.get() == Other.Get();
	}
	template <class OtherType>
	bool operator<(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Ptr.get() < Other.Ptr.get();
	}

	friend uint32 GetTypeHash(const TSharedRef& R) { return PointerHash(R.Ptr.get()); }

private:
	std::shared_ptr<ObjectType> Ptr;
};

template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;

	constexpr TWeakPtr() = default;
	constexpr TWeakPtr(std::nullptr_t) {}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared)
		: Ptr(Shared.GetStdPtr())
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TWeakPtr(const TSharedRef<OtherType, Mode>& Shared)
		: Ptr(Shared.GetStdPtr())
	{
	}
	template <class OtherType>
		requires std::is_convertible_v<OtherType*, ObjectType*>
	TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
		: Ptr(Other.Ptr)
	{
	}
	explicit TWeakPtr(std::weak_ptr<ObjectType> InPtr)
		: Ptr(MoveTemp(InPtr))
	{
	}

	TWeakPtr& operator=(std::nullptr_t)
	{
		Ptr.reset();
		return *this;
	}

	TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Ptr.lock()); }
	bool IsValid() const { return !Ptr.expired(); }
	void Reset() { Ptr.reset(); }
	bool HasSameObject(const void* Other) const { return Pin().Get() == Other; }

	const std::weak_ptr<ObjectType>& GetStdPtr() const { return Ptr; }

	template <class OtherType>
	bool operator==(const TWeakPtr<OtherType, Mode>& Other) const
	{
		return Pin().Get() == Other.Pin().Get();
	}
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TWeakPtr& W) { return PointerHash(W.Pin().Get()); }

private:
	std::weak_ptr<ObjectType> Ptr;
};

// Lets an object owned by shared pointers hand out more of them from its own methods.
template <class ObjectType, ESPMode Mode>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	TSharedRef<ObjectType, Mode> AsShared()
	{
		std::shared_ptr<ObjectType> Shared = this->weak_from_this().lock();
		checkf(Shared != nullptr, TEXT("AsShared called on an object that no shared pointer owns"));
		return TSharedRef<ObjectType, Mode>(MoveTemp(Shared));
	}
	TSharedRef<const ObjectType, Mode> AsShared() const
	{
		std::shared_ptr<const ObjectType> Shared = this->weak_from_this().lock();
		checkf(Shared != nullptr, TEXT("AsShared called on an object that no shared pointer owns"));
		return TSharedRef<const ObjectType, Mode>(MoveTemp(Shared));
	}
	TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(this->weak_from_this()); }
	TWeakPtr<const ObjectType, Mode> AsWeak() const { return TWeakPtr<const ObjectType, Mode>(this->weak_from_this()); }
	bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	template <class OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		return TSharedRef<OtherType, Mode>(ThisPtr->AsShared(), ThisPtr);
	}
	template <class OtherType>
	static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* ThisPtr)
	{
		return TSharedRef<const OtherType, Mode>(ThisPtr->AsShared(), ThisPtr);
	}
};

namespace SharedPointerInternals
{
template <class T, ESPMode Mode>
const std::shared_ptr<T>& GetStd(const TSharedPtr<T, Mode>& Ptr)
{
	return Ptr.GetStdPtr();
}
template <class T, ESPMode Mode>
const std::shared_ptr<T>& GetStd(const TSharedRef<T, Mode>& Ref)
{
	return Ref.GetStdPtr();
}
}

template <class ObjectType, ESPMode Mode>
TSharedRef<ObjectType, Mode> TSharedPtr<ObjectType, Mode>::ToSharedRef() const
{
	checkf(IsValid(), TEXT("ToSharedRef called on a null shared pointer"));
	return TSharedRef<ObjectType, Mode>(Ptr);
}

template <class ObjectType, ESPMode Mode>
TWeakPtr<ObjectType, Mode> TSharedRef<ObjectType, Mode>::ToWeakPtr() const
{
	return TWeakPtr<ObjectType, Mode>(*this);
}

template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename... ArgTypes>
TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	return TSharedRef<ObjectType, Mode>(std::make_shared<ObjectType>(Forward<ArgTypes>(Args)...));
}

template <class ObjectType>
SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, DeleterType> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, DeleterType>(InObject, Forward<DeleterType>(InDeleter));
}

template <class To, class From, ESPMode Mode>
TSharedPtr<To, Mode> StaticCastSharedPtr(const TSharedPtr<From, Mode>& InPtr)
{
	return TSharedPtr<To, Mode>(std::static_pointer_cast<To>(InPtr.GetStdPtr()));
}
template <class To, class From, ESPMode Mode>
TSharedRef<To, Mode> StaticCastSharedRef(const TSharedRef<From, Mode>& InRef)
{
	return TSharedRef<To, Mode>(std::static_pointer_cast<To>(InRef.GetStdPtr()));
}
template <class To, class From, ESPMode Mode>
TSharedPtr<To, Mode> ConstCastSharedPtr(const TSharedPtr<From, Mode>& InPtr)
{
	return TSharedPtr<To, Mode>(std::const_pointer_cast<To>(InPtr.GetStdPtr()));
}
template <class To, class From, ESPMode Mode>
TSharedRef<To, Mode> ConstCastSharedRef(const TSharedRef<From, Mode>& InRef)
{
	return TSharedRef<To, Mode>(std::const_pointer_cast<To>(InRef.GetStdPtr()));
}
template <class To, class From, ESPMode Mode>
TWeakPtr<To, Mode> StaticCastWeakPtr(const TWeakPtr<From, Mode>& InWeak)
{
	return TWeakPtr<To, Mode>(StaticCastSharedPtr<To>(InWeak.Pin()));
}
