// What the wrappers of dialogs, items and entries have in common.
//
// A wrapper is bound to a host object by being its user data, through which the static procedures
// find it. It is made with `new`, and the two end together: the host's destroy procedure deletes
// the wrapper, and deleting the wrapper destroys the object.
#pragma once

#include <utility>

#include "common/Guard.h"
#include "ui/KELEntries.h"
#include "ui/KELHandles.h"

// The operations that subclasses override. By default they leave everything to the host.
template <typename Ref>
class KELResponder : public KELHandle<Ref> {
 public:
  KELResponder(const KELResponder&) = delete;
  KELResponder& operator=(const KELResponder&) = delete;
  virtual ~KELResponder() = default;

  virtual ZSErrorCode Init() { return kErrNone; }
  virtual void Draw(IKELDrawer drawer) { Suite::DefaultDraw(*this, drawer); }
  virtual ZSBool Track(IKELTracker tracker) { return Suite::DefaultTrack(*this, tracker); }
  virtual void Notify(IKELNotifier notifier) { Suite::DefaultNotify(*this, notifier); }

 protected:
  using Suite = KELSuiteOf<Ref>;

  KELResponder() = default;

  // `holder` is the object itself, or the list of an entry.
  template <typename Wrapper, typename Holder>
  static void InstallProcedures(Holder holder) {
    KELSuiteOf<Holder>::SetDrawProc(holder, Wrapper::DrawProc);
    KELSuiteOf<Holder>::SetTrackProc(holder, Wrapper::TrackProc);
    KELSuiteOf<Holder>::SetNotifyProc(holder, Wrapper::NotifyProc);
    KELSuiteOf<Holder>::SetDestroyProc(holder, Wrapper::DestroyProc);
  }

  // Leaves the host object, if there is one, with no way back to the wrapper, and answers it.
  Ref Unbind() {
    const Ref object = std::exchange(this->handle, nullptr);
    if (object == nullptr) return nullptr;
    Suite::SetUserData(object, nullptr);
    // An entry has no procedures of its own, and the other entries still need those of its list.
    if constexpr (requires { Suite::SetDrawProc; }) {
      Suite::SetDrawProc(object, nullptr);
      Suite::SetTrackProc(object, nullptr);
      Suite::SetNotifyProc(object, nullptr);
      Suite::SetDestroyProc(object, nullptr);
    }
    return object;
  }
};

// The wrapper of an item or an entry. An error raised in drawing, notifying or deleting ends in the
// procedure; one raised in `Init` or `Track` reaches the host.
template <typename Ref>
class KELWrapper : public KELResponder<Ref> {
 public:
  ~KELWrapper() override {
    if (const Ref object = this->Unbind()) KELSuiteOf<Ref>::Destroy(object);
  }

  // What the draw procedure calls, for a subclass to prepare for `Draw`.
  virtual void BaseDraw(IKELDrawer drawer) { this->Draw(drawer); }

  static ZSErrorCode InitProc(Ref object) {
    KELWrapper* wrapper = Of(object);
    if (wrapper == nullptr) return kKELBadParameter;
    wrapper->handle = object;
    return wrapper->Init();
  }

  static void DrawProc(Ref object, KELDrawerRef drawer) {
    IgnoringErrors([&] {
      if (KELWrapper* wrapper = Of(object)) wrapper->BaseDraw(drawer);
    });
  }

  static ZSBool TrackProc(Ref object, KELTrackerRef tracker) {
    KELWrapper* wrapper = Of(object);
    return wrapper != nullptr ? wrapper->Track(tracker) : ZSBool{false};
  }

  static void NotifyProc(Ref object, KELNotifierRef notifier) {
    IgnoringErrors([&] {
      if (KELWrapper* wrapper = Of(object)) wrapper->Notify(notifier);
    });
  }

  static void DestroyProc(Ref object) {
    IgnoringErrors([&] { delete Of(object); });
  }

 protected:
  explicit KELWrapper(void* data) : userData(data) {}

  // Lets go of the object that was bound before. A null object or holder is not bound.
  template <typename Holder>
  void Bind(Ref object, Holder holder) {
    if (object != this->handle) this->Unbind();
    this->handle = object;
    if (object == nullptr || holder == nullptr) return;
    KELSuiteOf<Ref>::SetUserData(object, this);
    KELResponder<Ref>::template InstallProcedures<KELWrapper>(holder);
  }

  void* userData;  // The creator's; only kept.

 private:
  static KELWrapper* Of(Ref object) {
    return static_cast<KELWrapper*>(KELSuiteOf<Ref>::GetUserData(object));
  }
};
