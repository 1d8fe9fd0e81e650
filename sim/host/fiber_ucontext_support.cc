// Sanitized builds switch the script fiber through Boost.Context's ucontext
// variant, which tells AddressSanitizer and ThreadSanitizer about each switch.
// The system's Boost.Context library is built for the other variant, so the
// one out-of-line function the ucontext variant needs is defined here.
#if defined(BOOST_USE_UCONTEXT)

#include <boost/context/fiber.hpp>
#include <memory>

namespace boost::context::detail {

fiber_activation_record*& fiber_activation_record::current() noexcept {
  // The thread's own context, and the record of whichever context runs now.
  thread_local std::unique_ptr<fiber_activation_record> threadContext(
      new fiber_activation_record());
  thread_local fiber_activation_record* running = threadContext.get();
  return running;
}

}  // namespace boost::context::detail

#endif
